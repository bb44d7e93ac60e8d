/*
 * Joins the list table to the quote model. A chosen row is turned into its quote's id, and a new
 * answer passes through the model unfiltered first, then filtered.
 */
#include "modules/preventivi/ui/elenco/tabella_preventivi.h"

namespace orvek::preventivi {

TabellaPreventivi::TabellaPreventivi(QWidget* genitore)
    : ui::TabellaElenco(ALTEZZA_RIGA, genitore), m_modello(new ModelloPreventivi(this))
{
    setObjectName(QStringLiteral("tabellaPreventivi"));
    setAccessibleName(QStringLiteral("Elenco dei preventivi"));
    setModel(m_modello);
    impostaColonnaElastica(ModelloPreventivi::Oggetto, MINIMO_OGGETTO);
    connect(this, &ui::TabellaElenco::rigaScelta, this,
            [this](int riga) { Q_EMIT apri(m_modello->preventivo(riga).id); });
}

void TabellaPreventivi::impostaPreventivi(const QList<PreventivoElenco>& preventivi)
{
    // The widths are free only while every row is shown; locking them before filtra() keeps a
    // narrower set of rows from changing them.
    bloccaLarghezze(false);
    m_modello->impostaPreventivi(preventivi);
    bloccaLarghezze(true);
    m_modello->filtra();
}

QRect TabellaPreventivi::areaContratto(int riga) const
{
    return areaSimbolo(m_modello->index(riga, ModelloPreventivi::Stato));
}

} // namespace orvek::preventivi
