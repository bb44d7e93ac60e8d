#pragma once

#include <QFrame>

class QLabel;

namespace orvek::preventivi {

// A small notice at the top of a page for a write that failed, with the error's message. It
// stays until closed or until the next failure replaces it; the page keeps its data.
class AvvisoPagina : public QFrame {
    Q_OBJECT

public:
    explicit AvvisoPagina(QWidget* genitore = nullptr);

    void mostra(const QString& messaggio);
    void chiudi();
    QString messaggio() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* m_testo;
};

} // namespace orvek::preventivi
