#pragma once

class QCoreApplication;

// Installs the game's catalogue and Qt's own for the user's locale, where there are any;
// without them every text stays English. The translators live as long as the application.
void installTranslations(QCoreApplication &application);
