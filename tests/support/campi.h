#pragma once

#include <QString>
#include <QWidget>

// The kit's field labelled `etichetta` inside `radice` (an Input, a Select, an InputData, …), or
// null: tests find a form's fields as the user does, by their label.
namespace orvek::test {

template <typename T> T* campo(const QWidget* radice, const QString& etichetta)
{
    for (auto* c : radice->findChildren<T*>())
        if (c->etichetta() == etichetta)
            return c;
    return nullptr;
}

} // namespace orvek::test
