#pragma once

#include <QWidget>

namespace orvek::preventivi {

// Every quote of the firm; a row opens its editor, "Nuovo preventivo" creates one.
class PreventiviPage : public QWidget {
    Q_OBJECT

public:
    explicit PreventiviPage(QWidget* genitore = nullptr);
};

} // namespace orvek::preventivi
