#pragma once

class QMouseEvent;
class QWidget;

// A mouse click completes when the left button is let go over the control that it went down on.
bool isClickRelease(const QWidget &control, const QMouseEvent &release);
