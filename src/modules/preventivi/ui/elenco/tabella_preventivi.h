#pragma once

#include "modules/preventivi/ui/elenco/modello_preventivi.h"

#include <QTableView>

#include <array>

namespace orvek::preventivi {

// The quote table: small upper-case headings, one 44 px row per quote, the subject taking the
// width the other columns leave (never below a readable minimum: then the table scrolls
// sideways). A click on a row, or Enter on the current one, asks to open that quote.
class TabellaPreventivi : public QTableView {
    Q_OBJECT

public:
    static constexpr int ALTEZZA_RIGA = 44;
    static constexpr int ALTEZZA_INTESTAZIONE = 40;
    static constexpr int MARGINE_CELLA = 16;
    static constexpr int MINIMO_OGGETTO = 200;

    explicit TabellaPreventivi(QWidget* genitore = nullptr);

    ModelloPreventivi* modello() const { return m_modello; }

    // The row under the pointer, -1 when none.
    int rigaSopra() const { return m_rigaSopra; }
    // Where the contract icon of a row is drawn, in viewport coordinates; empty without one.
    QRect areaContratto(int riga) const;

    // As tall as all its rows: the page shrinks it to the room there is, and then it scrolls.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void apri(const QString& id);

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    // The widths the content needs, measured once when the rows arrive.
    void misuraColonne();
    // The fixed columns at their widths, the subject with the rest.
    void distribuisci();
    void impostaRigaSopra(int riga);

    ModelloPreventivi* m_modello;
    std::array<int, ModelloPreventivi::NUMERO_COLONNE> m_larghezze{};
    int m_rigaSopra = -1;
};

} // namespace orvek::preventivi
