#pragma once

#include <QList>
#include <QPushButton>
#include <QString>

#include <optional>

class QHBoxLayout;

namespace orvek::ui {

// One tab of a BarraSchede: its label, and a count after it when the page gives one.
class Scheda : public QPushButton {
    Q_OBJECT

public:
    explicit Scheda(const QString& etichetta, QWidget* genitore = nullptr);

    QString etichetta() const { return m_etichetta; }
    std::optional<int> conteggio() const { return m_conteggio; }
    void impostaConteggio(std::optional<int> conteggio);

private:
    QString m_etichetta;
    std::optional<int> m_conteggio;
};

// The tabs of a page, over a thin line: one is current, underlined in cantiere-500, the others
// in cemento-600. A click makes a tab current; so do the arrow keys, Home and End, on the tab
// with the keyboard focus. The strip is one stop of the Tab key, on the current tab.
// Assistive technology finds a tab list named `nome`, with page tabs that its press action
// makes current.
class BarraSchede : public QWidget {
    Q_OBJECT

public:
    explicit BarraSchede(const QString& nome, QWidget* genitore = nullptr);

    // A tab at the end; the first one added becomes current. Returns its index.
    int aggiungi(const QString& etichetta);
    int numeroSchede() const { return static_cast<int>(m_schede.size()); }
    Scheda* scheda(int indice) const;

    int corrente() const { return m_corrente; }
    // correnteCambiata follows when the current tab changes.
    void impostaCorrente(int indice);

    // "Dipendenti 12": the count after the tab's label; nothing removes it.
    void impostaConteggio(int indice, std::optional<int> conteggio);

Q_SIGNALS:
    void correnteCambiata(int indice);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void allinea();

    QHBoxLayout* m_riga;
    QList<Scheda*> m_schede;
    int m_corrente = -1;
};

} // namespace orvek::ui
