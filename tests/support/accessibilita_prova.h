#pragma once

#include <QStringList>
#include <QTest>

class QWidget;

// What a screen reader finds on a screen. The walk starts at a widget or a window, follows the
// accessible children of every visible element and reports each interactive element (button,
// check box, radio, select, text field, tab, focusable list item, menu item, link) that a user
// of assistive technology could not use: one without a name, one without the action that
// operates it (while enabled), one whose role does not say what its widget is.
namespace orvek::test {

// One readable line per problem ("QToolButton 'elimina' in Voci di capitolato: senza nome"),
// none when the screen is usable.
QStringList problemiAccessibilita(QWidget* radice);

} // namespace orvek::test

// Fails the test with every problem found under `radice`.
#define VERIFICA_ACCESSIBILE(radice)                                                               \
    do {                                                                                           \
        const QStringList problemi_ = ::orvek::test::problemiAccessibilita(radice);                \
        QVERIFY2(problemi_.isEmpty(), qPrintable(problemi_.join(u'\n')));                          \
    } while (false)
