#pragma once

class QCoreApplication;

// Installs the game's catalogue for the user's locale, where there is one, and Qt's own in the
// same language; without one every text stays English. The translators live as long as the
// application.
void installTranslations(QCoreApplication &application);
