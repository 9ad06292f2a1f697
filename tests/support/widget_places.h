#pragma once
// Where a window's controls stand, to check that none of them moves, and where windows open.

#include <QRect>
#include <QSize>
#include <functional>
#include <map>
#include <string>

class QAction;
class QMenuBar;
class QWidget;

namespace testing_support {

// Every control on show, by object address, with its place in the window.
std::map<const QWidget*, QRect> placesOf(const QWidget& window);

// The smallest screen the windows are laid out for, and what a desktop takes of its height (the
// title bar and a panel).
inline constexpr QSize kSmallestScreen(1280, 800);
inline constexpr int kDesktopRoom = 64;

// Fails the test for every control of before that is still on show in window at another place.
void expectNoControlMoved(const std::map<const QWidget*, QRect>& before, const QWidget& window);

// Fails the test for every control on show that sticks out of the window, where the user cannot
// reach it.
void expectEveryControlInside(const QWidget& window);

// Fails the test for every two controls on show in window, neither inside the other, that share
// a pixel: one of them is drawn over the other or takes its clicks.
void expectNoControlsOverlap(const QWidget& window);

// The free area of the screen the tests run on, after checking that it is the smallest screen.
QRect testScreenArea();

// Fails the test unless window, shown, lies wholly on the screen's free area with its title bar
// and borders and is centred on over (to the pixels its borders take).
void expectWhollyOnScreenCentredOn(const QWidget& window, const QRect& over);

// Clicks entry of the menu bar, which opens the window that opened() then returns, and checks as
// expectWhollyOnScreenCentredOn does.
void expectMenuBarEntryOpensCentredOn(QMenuBar* bar, QAction* entry, const std::function<QWidget*()>& opened,
                                      const QRect& over);

}  // namespace testing_support
