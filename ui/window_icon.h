#pragma once

class QIcon;

// The window's icon: a die showing five, drawn at each size it is asked for.
QIcon QuintaroIcon();
