#pragma once

#include "modules/preventivi/ui/elenco/modello_preventivi.h"
#include "shared/ui/tabella_elenco.h"

namespace orvek::preventivi {

// The quote table, in the kit's list look: one 44 px row per quote, the subject taking the
// width the other columns leave. A click on a row, or Enter on the current one, asks to open
// that quote.
class TabellaPreventivi : public ui::TabellaElenco {
    Q_OBJECT

public:
    static constexpr int ALTEZZA_RIGA = 44;
    static constexpr int MINIMO_OGGETTO = MINIMO_ELASTICA;

    explicit TabellaPreventivi(QWidget* genitore = nullptr);

    ModelloPreventivi* modello() const { return m_modello; }

    // The rows of a new answer, filtered as before. The columns are measured over every row,
    // and keep their widths while the filter changes.
    void impostaPreventivi(const QList<PreventivoElenco>& preventivi);

    // Where the contract icon of a row is drawn, in viewport coordinates; empty without one.
    QRect areaContratto(int riga) const;

Q_SIGNALS:
    void apri(const QString& id);

private:
    ModelloPreventivi* m_modello;
};

} // namespace orvek::preventivi
