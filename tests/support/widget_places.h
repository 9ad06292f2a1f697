#pragma once
// Where a window's controls stand, to check that none of them moves.

#include <QRect>
#include <QSize>
#include <map>
#include <string>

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

}  // namespace testing_support
