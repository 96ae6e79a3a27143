/*
 * Starts the Qt application, runs the Japanese font and translation setup, then shows the settings
 * window until the event loop ends.
 */
#include <QApplication>

#include "ui/fonts.h"
#include "ui/settings_window.h"
#include "ui/translations.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // Runs after QApplication exists and before the window is built.
    pinword::SetUpJapaneseFonts();
    pinword::LoadQtJapanese();
    pinword::SettingsWindow window;
    window.show();
    return app.exec();
}
