#pragma once
// Looks at a form as a user sees it: what overlaps, what is squeezed or cut, and keeps its
// picture under build/screens.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace screens {

// Faults of the window as it is shown now, one text each: two visible sibling controls that
// overlap, a control smaller than its minimum size (the size hint a layout promises it), a
// caption or text wider than its control (font metrics: labels, buttons, check boxes, edits,
// combo boxes, grid headers, grid cells whose column could grow), a control that runs out of its parent, a window larger than
// its screen.
QStringList LayoutFaults(QWidget* window);

// The same over every page of every tab widget of the window, each page shown in turn (as a
// user clicks through them); the pages current before are current again afterwards. Each
// fault is told once. shown, when given, runs on each page once it is on screen, with a
// name of the page (tab widget and tab), e.g. to keep its picture.
QStringList LayoutFaultsOnEveryPage(QWidget* window, const std::function<void(const QString& page)>& shown = {});

// Hidden tabs that a user still reaches: for every tab widget of the window with a hidden
// tab, from each shown tab the mouse wheel over its tab bar (both ways), the arrow keys on the
// tab bar and Ctrl+Tab / Ctrl+Shift+Tab may only land on shown tabs. The tabs current before
// are current again afterwards.
QStringList HiddenTabsReached(QWidget* window);

// Controls nearer to the window's edge than the style's layout margins (the tool bar, which runs
// from edge to edge, and the pages of a tab widget aside).
QStringList MarginFaults(QWidget* window);

// A window that opens larger than its contents need (its size hint), where it holds no grid or
// text area that would take the room.
QStringList SizeFaults(QWidget* window);

// The platform the forms run on ("offscreen", "xcb").
QString Platform();

// Keeps the window's picture as build/screens/<name>.png offscreen and as
// build/screens/<platform>/<name>.png on any other platform (taken from the screen there).
// Returns false when the picture could not be taken or written.
bool Keep(QWidget* window, const QString& name);

}  // namespace screens
