#pragma once

namespace pinword {

// Qt's own texts (the file dialog, the standard buttons) in Japanese, from
// Debian's qt6-translations-l10n; returns whether they were found.
bool LoadQtJapanese();

}  // namespace pinword
