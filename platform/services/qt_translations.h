// Qt's own texts (dialog buttons, file dialog labels) in the running language.
#pragma once

namespace platform::services {

// Installs Qt's translations for `language` (0 English, 1 Russian) into the application, or
// removes them for English. False when the Russian translations are not installed.
bool use_qt_translations(int language);

}  // namespace platform::services
