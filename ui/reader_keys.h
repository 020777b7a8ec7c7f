#pragma once

class QObject;

// While a screen reader runs, keypad Enter is its own ("where am I"): the game never takes it,
// however late the reader answers that it used the key.
void leaveKeypadEnterToReaders(QObject *owner);
