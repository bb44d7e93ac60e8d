#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <exception>

class QLabel;

namespace orvek::ui {

// A first load that fills the page area.
class SchermataCaricamento : public QWidget {
    Q_OBJECT

public:
    explicit SchermataCaricamento(const QString& messaggio = QStringLiteral("Caricamento…"),
                                  QWidget* genitore = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// Grey pulsing bars while a read is on its first load.
class Scheletro : public QWidget {
    Q_OBJECT

public:
    explicit Scheletro(int righe = 3, QWidget* genitore = nullptr);
    int righe() const { return m_righe; }

    // Opacity factor of bar `indice` at `ms` from the start: each bar lags 80 ms behind.
    static qreal pulsazione(int indice, qint64 ms);

private:
    int m_righe;
};

// A failed read: the permission wording when the role may not read, else the message.
class ErroreRichiesta : public QWidget {
    Q_OBJECT

public:
    explicit ErroreRichiesta(std::exception_ptr errore, QWidget* genitore = nullptr);

    bool permessoNegato() const { return m_permessoNegato; }
    QString titolo() const;
    QString testo() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_permessoNegato = false;
    QLabel* m_titolo;
    QLabel* m_testo;
};

// An empty result, with an optional action below.
class NessunDato : public QWidget {
    Q_OBJECT

public:
    NessunDato(const QString& titolo, const QString& descrizione, QWidget* azione = nullptr,
               QWidget* genitore = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace orvek::ui
