/*
 * Builds the framed groups of the new-quote form. The base class lays out a heading, an optional
 * note and a grid whose two columns share the width; the derived class fills that grid with a
 * customer's inputs and adds a text-like button below it. The inputs themselves hold all the
 * state: reading, checking and emptying the customer go straight to them. A click on the button
 * only leaves as a signal, so whoever owns the group decides what to show in its place.
 */
#include "modules/preventivi/ui/elenco/gruppo_modulo.h"

#include "modules/anagrafica/domain/moduli.h"
#include "shared/ui/campo.h"
#include "shared/ui/palette.h"
#include "shared/ui/stile.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvek::preventivi {

namespace {

// A group of the new-quote form.
const ui::RegoleStile stile{
    "preventivi/gruppo",
    "QLabel#titoloGruppo { font-size: 14px; font-weight: 600; color: @n900; }\n"
    "QLabel#notaGruppo { font-size: 12px; color: @c600; }\n"
    "QPushButton#sceltaEsistente { border: none; background: transparent; padding: 0; font-size: "
    "14px; font-weight: 500; color: @n700; text-decoration: underline; text-align: left; }\n"
    "QPushButton#sceltaEsistente:hover { color: @n900; }\n"
    "QFrame#gruppoModulo { background: @c50; border: 1px solid @c200; border-radius: 12px; }\n"};

// Only a text of length zero becomes null; blanks that reach this point are passed on as they are.
std::optional<QString> oNull(const QString& testo)
{
    return testo.isEmpty() ? std::nullopt : std::optional(testo);
}

} // namespace

GruppoModulo::GruppoModulo(const QString& titolo, const QString& nota, QWidget* genitore)
    : QFrame(genitore), m_griglia(new QGridLayout)
{
    setObjectName(QStringLiteral("gruppoModulo"));
    setAccessibleName(titolo);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(16, 14, 16, 16);
    colonna->setSpacing(12);
    auto* testa = new QLabel(titolo, this);
    testa->setObjectName(QStringLiteral("titoloGruppo"));
    colonna->addWidget(testa);
    // An empty note gets no label at all, so the column has no blank line; the new-customer group
    // uses this.
    if (!nota.isEmpty()) {
        auto* testo = new QLabel(nota, this);
        testo->setObjectName(QStringLiteral("notaGruppo"));
        testo->setWordWrap(true);
        colonna->addWidget(testo);
    }
    m_griglia->setHorizontalSpacing(16);
    m_griglia->setVerticalSpacing(12);
    m_griglia->setColumnStretch(0, 1);
    m_griglia->setColumnStretch(1, 1);
    // The grid was created without a parent. Adding it here hands it to the column, and it is in
    // place before a derived constructor puts fields into it.
    colonna->addLayout(m_griglia);
}

GruppoNuovoCliente::GruppoNuovoCliente(QWidget* genitore)
    : GruppoModulo(QStringLiteral("Nuovo committente"), {}, genitore),
      m_ragioneSociale(new ui::Input(QStringLiteral("Nome / ragione sociale"), this)),
      m_partitaIva(new ui::Input(QStringLiteral("Partita IVA"), this)),
      m_indirizzo(new ui::Input(QStringLiteral("Indirizzo"), this)),
      m_citta(new ui::Input(QStringLiteral("Città"), this)),
      m_provincia(new ui::Input(QStringLiteral("Provincia"), this)),
      m_email(new ui::Input(QStringLiteral("Email"), this)),
      m_telefono(new ui::Input(QStringLiteral("Telefono"), this))
{
    m_partitaIva->impostaSuggerimento(
        QStringLiteral("11 cifre, oppure lascia vuoto per un privato"));
    m_email->campo()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_telefono->campo()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // The name takes row 0 across both columns; the other six inputs fill rows 1 to 3 in pairs.
    griglia()->addWidget(m_ragioneSociale, 0, 0, 1, 2);
    // The hint under this input can make it taller than its neighbour; aligned to the top, the two
    // labels stay level.
    griglia()->addWidget(m_partitaIva, 1, 0, Qt::AlignTop);
    griglia()->addWidget(m_indirizzo, 1, 1, Qt::AlignTop);
    griglia()->addWidget(m_citta, 2, 0);
    griglia()->addWidget(m_provincia, 2, 1);
    griglia()->addWidget(m_email, 3, 0);
    griglia()->addWidget(m_telefono, 3, 1);

    auto* esistente =
        new QPushButton(QStringLiteral("Scegli invece un committente esistente"), this);
    esistente->setObjectName(QStringLiteral("sceltaEsistente"));
    esistente->setCursor(Qt::PointingHandCursor);
    esistente->setFlat(true);
    // In a QDialog a push button is auto-default and Enter may press it; this one must react only
    // to being chosen.
    esistente->setAutoDefault(false);
    // layout() is the column made by the base constructor, so the button lands below the grid.
    layout()->addWidget(esistente);
    layout()->setAlignment(esistente, Qt::AlignLeft);
    connect(esistente, &QPushButton::clicked, this, &GruppoNuovoCliente::sceltaEsistente);
}

anagrafica::DatiCliente GruppoNuovoCliente::dati() const
{
    return {.ragione_sociale = m_ragioneSociale->testo(),
            .partita_iva = oNull(m_partitaIva->testo()),
            .indirizzo = oNull(m_indirizzo->testo()),
            .citta = oNull(m_citta->testo()),
            .provincia = oNull(m_provincia->testo()),
            .email = oNull(m_email->testo()),
            .telefono = oNull(m_telefono->testo()),
            .referente = std::nullopt};
}

bool GruppoNuovoCliente::controlla()
{
    // No reason becomes an empty string, which also clears the message of an earlier check. Both
    // inputs are examined before returning, so both can be marked at once.
    const QString partitaIva =
        anagrafica::motivoPartitaIva(m_partitaIva->testo()).value_or(QString());
    const QString provincia = anagrafica::motivoProvincia(m_provincia->testo()).value_or(QString());
    m_partitaIva->impostaErrore(partitaIva);
    m_provincia->impostaErrore(provincia);
    return partitaIva.isEmpty() && provincia.isEmpty();
}

void GruppoNuovoCliente::svuota()
{
    for (auto* input :
         {m_ragioneSociale, m_partitaIva, m_indirizzo, m_citta, m_provincia, m_email, m_telefono})
        input->impostaTesto({});
    // controlla() puts messages on these two inputs only, so no others need clearing here.
    for (auto* input : {m_partitaIva, m_provincia})
        input->impostaErrore({});
}

void GruppoNuovoCliente::mettiAFuoco()
{
    // The caller shows the group first, because a hidden widget cannot take the focus at once.
    m_ragioneSociale->campo()->setFocus();
}

} // namespace orvek::preventivi
