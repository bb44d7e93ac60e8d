/*
 * Lays out the row that adds items to a quote and reports its two buttons as signals, leaving the
 * insert itself to the listener. The entry chosen in the price list decides whether "Aggiungi" can
 * be pressed, so the methods that touch the choice, the options or that button's busy state end in
 * aggiornaAggiungi. The listener turns the busy state on before a write and off after it, and
 * calls azzera once the write has succeeded, so a failed insert keeps what was typed.
 */
#include "modules/preventivi/ui/voci/barra_inserimento.h"

#include "modules/preventivi/domain/conversioni.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace orvek::preventivi {

namespace {

const QString QUANTITA_INIZIALE = QStringLiteral("1");

} // namespace

BarraInserimento::BarraInserimento(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("barraInserimento"));
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(12);

    m_listino = new ui::Select(QStringLiteral("Voce di listino"), {},
                               QStringLiteral("Seleziona una voce…"), this);
    m_listino->setObjectName(QStringLiteral("sceltaListino"));
    m_listino->campo()->setObjectName(QStringLiteral("campoListino"));
    // The width hint comes from a minimum of 12 characters instead of the widest entry, so one
    // long description in the price list cannot push the quantity and the buttons out of the row.
    m_listino->campo()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_listino->campo()->setMinimumContentsLength(12);
    riga->addWidget(m_listino, 1, Qt::AlignBottom);

    m_quantita = new ui::Input(QStringLiteral("Quantità"), this);
    m_quantita->setObjectName(QStringLiteral("quantitaInserimento"));
    m_quantita->campo()->setObjectName(QStringLiteral("campoQuantitaInserimento"));
    m_quantita->campo()->setAlignment(Qt::AlignRight);
    m_quantita->campo()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_quantita->setFixedWidth(96);
    m_quantita->impostaTesto(QUANTITA_INIZIALE);
    riga->addWidget(m_quantita, 0, Qt::AlignBottom);

    m_aggiungi = new ui::Button(QStringLiteral("Aggiungi"), ui::VarianteButton::Primario,
                                ui::DimensioneButton::Md, this);
    m_aggiungi->setObjectName(QStringLiteral("aggiungiVoce"));
    m_aggiungi->impostaIconaSinistra(ui::Simbolo::Piu);
    riga->addWidget(m_aggiungi, 0, Qt::AlignBottom);

    m_aCorpo = new ui::Button(QStringLiteral("Voce a corpo"), ui::VarianteButton::Fantasma,
                              ui::DimensioneButton::Md, this);
    m_aCorpo->setObjectName(QStringLiteral("voceACorpo"));
    riga->addWidget(m_aCorpo, 0, Qt::AlignBottom);

    connect(m_listino->campo(), &QComboBox::currentIndexChanged, this,
            &BarraInserimento::aggiornaAggiungi);
    connect(m_aggiungi, &QPushButton::clicked, this, &BarraInserimento::aggiungiRichiesto);
    connect(m_aCorpo, &QPushButton::clicked, this, &BarraInserimento::aCorpoRichiesto);
    // No entry is chosen at this point, so the button starts disabled without waiting for a first
    // signal from the combo box.
    aggiornaAggiungi();
}

void BarraInserimento::impostaListino(const QList<ListinoRiga>& listino)
{
    std::vector<ui::OpzioneSelect> opzioni;
    opzioni.reserve(static_cast<std::size_t>(listino.size()));
    for (const auto& voce : listino)
        opzioni.push_back({voce.id, voce.codice + QStringLiteral(" — ") + voce.descrizione});
    m_listino->impostaOpzioni(opzioni);
    // The new options may no longer hold the chosen entry, so the button is checked again here
    // rather than left to the combo box's signal.
    aggiornaAggiungi();
}

QString BarraInserimento::scelta() const
{
    return m_listino->valore();
}

QString BarraInserimento::testoQuantita() const
{
    return m_quantita->testo();
}

void BarraInserimento::azzera()
{
    m_listino->impostaValore(QString());
    m_quantita->impostaTesto(QUANTITA_INIZIALE);
    aggiornaAggiungi();
}

void BarraInserimento::impostaAggiuntaInCorso(bool inCorso)
{
    // A busy button gives its focus away to the next control, "Voce a corpo", where the next
    // key would insert a lump-sum item: the keyboard goes back to the price list instead,
    // ready for the next entry.
    if (inCorso && window()->focusWidget() == m_aggiungi)
        m_listino->campo()->setFocus(Qt::OtherFocusReason);
    m_aggiungi->impostaInCaricamento(inCorso);
    // Choices changed during the write were skipped by aggiornaAggiungi, and the flag the button
    // restores dates from before it. This call brings the button in line with the present choice.
    aggiornaAggiungi();
}

void BarraInserimento::impostaACorpoInCorso(bool inCorso)
{
    m_aCorpo->impostaInCaricamento(inCorso);
}

void BarraInserimento::aggiornaAggiungi()
{
    // While busy the button keeps itself disabled and restores its flag afterwards.
    if (!m_aggiungi->inCaricamento())
        m_aggiungi->setEnabled(!scelta().isEmpty());
}

double BarraInserimento::quantitaDa(const QString& testo)
{
    const double quantita = numerico(testo);
    // Text that is no number also reads as 0, so both cases become one piece: "0" gives 1, while a
    // reading of 2.5 stays 2.5.
    return quantita == 0 ? 1 : quantita;
}

} // namespace orvek::preventivi
