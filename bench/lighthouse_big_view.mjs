// Lighthouse 12 in snapshot mode over the large view, open with the voice
// on (a ja-JP voice stood in for speechSynthesis, which headless Chromium
// lacks): the categories a snapshot scores.
// Usage: node bench/lighthouse_big_view.mjs URL|PAGE.html   (a served site/ gives SEO its robots.txt)
import { pathToFileURL } from 'node:url';
import { startFlow } from './lighthouse/node_modules/lighthouse/core/index.js';
import puppeteer from './lighthouse/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js';

const arg = process.argv[2];
const page_ = /^https?:/.test(arg) ? arg : pathToFileURL(arg).href;
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox', '--disable-gpu'],
});
try {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const synth = new EventTarget();
    synth.getVoices = () => [{ name: 'Kyoko', lang: 'ja-JP' }];
    synth.speak = () => {};
    synth.cancel = () => {};
    globalThis.SpeechSynthesisUtterance = class extends EventTarget {};
    Object.defineProperty(globalThis, 'speechSynthesis', { value: synth });
  });
  const flow = await startFlow(page, { config: { extends: 'lighthouse:default' } });
  await page.goto(page_);
  await page.waitForSelector('html[data-engine="ready"]');
  await page.click('#Big');
  await page.waitForSelector('#BigView[open]');
  await page.keyboard.press('s');
  await page.waitForSelector('#BigSpeak[aria-pressed="true"]');
  await flow.snapshot({ name: 'large view, voice on' });
  const result = (await flow.createFlowResult()).steps[0].lhr;
  // A snapshot scores no load: performance has no scored audit here.
  for (const [id, category] of Object.entries(result.categories)) {
    const scored = category.auditRefs.some((ref) => ref.weight > 0 && result.audits[ref.id].score !== null);
    console.log(`${id}: ${scored ? Math.round(category.score * 100) : 'not scored in a snapshot'}`);
  }
  const failing = Object.values(result.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative');
  for (const audit of failing) console.log(`  failing: ${audit.id}`);
} finally {
  await browser.close();
}
