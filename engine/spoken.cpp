/*
 * Builds the text a voice reads for a password. Each kana found in kAlphabet becomes the katakana
 * at the same index in kKatakanaForms, so the two must stay in step. Any other character passes
 * through unchanged, and a placeholder or fallback check character becomes the spoken instruction.
 */
#include "spoken.h"

#include <algorithm>

#include "alphabet.h"
#include "texts.h"

namespace pinword {

std::u16string Spoken(std::u16string_view kana) {
    std::u16string said;
    for (std::size_t i = 0; i < kana.size(); ++i) {
        const char16_t c = kana[i];
        if (c == kPlaceholder || c == kFallback) {
            said += texts::kSpokenUnknown;
            // A pause before the kana that follow the words.
            if (i + 1 < kana.size()) {
                said += u'、';
            }
            continue;
        }
        const auto at = std::find(kAlphabet.begin(), kAlphabet.end(), c);
        said += at != kAlphabet.end()
                    ? kKatakanaForms[static_cast<std::size_t>(at - kAlphabet.begin())]
                    : c;
    }
    return said;
}

}  // namespace pinword
