/*
 * Edits the calculation parameters of a quote through rows generated from one table, `PARAMETRI`.
 * `imposta` carries stored values from the quote into the rows; a value confirmed in a row travels
 * the other way, as a `salva` signal holding just that field. Nothing is written here, and the
 * row's position in `m_righe` is what ties it to its table entry.
 */
#include "modules/preventivi/ui/editor/card_parametri.h"

#include "modules/preventivi/domain/limiti_parametri.h"
#include "modules/preventivi/ui/editor/parametro_numerico.h"

#include <QVBoxLayout>

namespace orvek::preventivi::editor {

namespace {

// Describes one row. The two member pointers name the same parameter on both sides: `valore` is
// where it is read in the quote, `campo` where it is put in the changes to save. A wrong pair
// would show one parameter and save another.
struct Parametro {
    const char16_t* etichetta;
    const char16_t* suffisso;
    double Preventivo::*valore;
    std::optional<double> ModificheParametri::*campo;
    ParametroCalcolo limiti;
};

// In the order of the card.
constexpr std::array<Parametro, 4> PARAMETRI{{
    {u"Costo orario manodopera", u"€/h", &Preventivo::costo_orario_manodopera,
     &ModificheParametri::costo_orario_manodopera, ParametroCalcolo::CostoOrario},
    {u"Ricarico", u"%", &Preventivo::ricarico_percentuale,
     &ModificheParametri::ricarico_percentuale, ParametroCalcolo::Ricarico},
    {u"Sconto", u"%", &Preventivo::sconto_percentuale, &ModificheParametri::sconto_percentuale,
     ParametroCalcolo::Sconto},
    {u"Aliquota IVA", u"%", &Preventivo::aliquota_iva, &ModificheParametri::aliquota_iva,
     ParametroCalcolo::AliquotaIva},
}};

} // namespace

CardParametri::CardParametri(QWidget* genitore)
    : ui::Card(QStringLiteral("Parametri di calcolo"), genitore)
{
    setObjectName(QStringLiteral("cardParametri"));
    for (std::size_t i = 0; i < PARAMETRI.size(); ++i) {
        const Parametro& parametro = PARAMETRI[i];
        auto* riga = new ParametroNumerico(QString::fromUtf16(parametro.etichetta),
                                           QString::fromUtf16(parametro.suffisso), this);
        // The limit is captured by value, so the check needs nothing from this loop once the row
        // runs it.
        riga->impostaControllo(
            [limiti = parametro.limiti](double v) { return fuoriLimite(limiti, v); });
        connect(riga, &ParametroNumerico::confermato, this,
                [this, campo = parametro.campo](double v) {
                    // Starts from an empty set of changes and fills one field: 10 confirmed in
                    // "Sconto" gives `sconto_percentuale` = 10 and leaves the other three
                    // parameters unset.
                    ModificheParametri modifiche;
                    modifiche.*campo = v;
                    Q_EMIT salva(modifiche);
                });
        contenuto()->addWidget(riga);
        m_righe[i] = riga;
    }
}

void CardParametri::imposta(const PreventivoDettaglio& preventivo)
{
    // Safe to repeat on every refresh: a row in which the user is typing keeps its text and takes
    // only the new stored value.
    for (std::size_t i = 0; i < PARAMETRI.size(); ++i)
        m_righe[i]->impostaValore(preventivo.*(PARAMETRI[i].valore));
}

void CardParametri::impostaAbilitati(bool abilitati)
{
    for (ParametroNumerico* riga : m_righe)
        riga->setEnabled(abilitati);
}

} // namespace orvek::preventivi::editor
