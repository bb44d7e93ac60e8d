#pragma once

#include <QWidget>

namespace orvek::preventivi {

// Every contract with the total contracted amount; a row opens its quote.
class ContrattiPage : public QWidget {
    Q_OBJECT

public:
    explicit ContrattiPage(QWidget* genitore = nullptr);
};

} // namespace orvek::preventivi
