// One window for the numbers sent to the program: the first window holds a
// name on the session bus (com.example.PhoneFortune), and a number given
// later (a result chosen in the desktop's search, phone-fortune NUMBER) is
// tested in that window, brought forward, instead of a second one opening.
// Opening the program from its menu still opens a window each time.
#pragma once

#include <QString>
#include <QVariantMap>

class frmmain;

namespace onewindow {

// Takes the name for window, with the object that tests numbers in it; false
// when another window (or no session bus) has it.
bool claim(frmmain *window);

// Has the window that holds the name test number (ASCII digits) and come
// forward, with the desktop's activation token from this process's
// environment where it gave one; false when no window took it.
bool sendToOpenWindow(const QString &number);

} // namespace onewindow
