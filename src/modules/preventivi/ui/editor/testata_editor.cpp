/*
 * Builds the header of the quote page: the back link, number, badges, subject and last change on
 * the left, the action buttons on the right. It writes nothing itself: clicks go out as signals,
 * and the page answers by calling imposta() with a new quote or by setting a button busy. The
 * buttons for changing state depend on the quote's state, so they are rebuilt when it changes,
 * while the other three live as long as the header.
 */
#include "modules/preventivi/ui/editor/testata_editor.h"

#include "modules/preventivi/domain/stato_preventivo.h"
#include "modules/preventivi/ui/editor/aspetto_editor.h"
#include "modules/preventivi/ui/editor/riga_a_capo.h"
#include "shared/lib/formato.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvek::preventivi::editor {

namespace {

// The icon set has only the right arrow: the back link shows it mirrored.
QIcon frecciaIndietro()
{
    QIcon icona;
    // One picture for normal screens and one for double density, so the mirrored arrow stays sharp
    // on both.
    for (const qreal scala : {1.0, 2.0}) {
        const QPixmap destra = ui::pixmapSimbolo(ui::Simbolo::Freccia, ui::CEMENTO_600, 14, scala);
        QPixmap sinistra = QPixmap::fromImage(destra.toImage().mirrored(true, false));
        // Without the ratio, the picture made for scale 2 would be taken for a larger icon at
        // normal density.
        sinistra.setDevicePixelRatio(scala);
        icona.addPixmap(sinistra);
    }
    return icona;
}

} // namespace

TestataEditor::TestataEditor(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("testataEditor"));
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(24);

    auto* sinistra = new QVBoxLayout;
    sinistra->setSpacing(6);
    auto* indietro = new QPushButton(QStringLiteral("Tutti i preventivi"), this);
    indietro->setObjectName(QStringLiteral("tornaAiPreventivi"));
    indietro->setAccessibleName(QStringLiteral("Tutti i preventivi"));
    indietro->setIcon(frecciaIndietro());
    indietro->setIconSize(QSize(14, 14));
    indietro->setCursor(Qt::PointingHandCursor);
    indietro->setFlat(true);
    connect(indietro, &QPushButton::clicked, this, &TestataEditor::tornaAllElenco);
    sinistra->addWidget(indietro, 0, Qt::AlignLeft);

    auto* titolo = new QHBoxLayout;
    titolo->setSpacing(12);
    m_numero = etichetta(QString(), QStringLiteral("numeroPreventivo"), this);
    m_numero->setTextInteractionFlags(Qt::TextSelectableByMouse);
    titolo->addWidget(m_numero);
    m_badgeStato = new ui::Badge(QString(), ui::TonoBadge::Info, this);
    m_badgeStato->setObjectName(QStringLiteral("badgeStato"));
    titolo->addWidget(m_badgeStato, 0, Qt::AlignVCenter);
    m_badgeContratto = new ui::Badge(QString(), ui::TonoBadge::Accento, this);
    m_badgeContratto->setObjectName(QStringLiteral("badgeContratto"));
    // Stays hidden until imposta() receives a quote that has a contract.
    m_badgeContratto->hide();
    titolo->addWidget(m_badgeContratto, 0, Qt::AlignVCenter);
    titolo->addStretch(1);
    sinistra->addLayout(titolo);

    m_oggetto = etichetta(QString(), QStringLiteral("oggettoPreventivo"), this);
    m_oggetto->setWordWrap(true);
    m_oggetto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sinistra->addWidget(m_oggetto);
    m_ultimaModifica = etichetta(QString(), QStringLiteral("ultimaModificaPreventivo"), this);
    m_ultimaModifica->hide();
    sinistra->addWidget(m_ultimaModifica);
    riga->addLayout(sinistra, 1);

    auto* destra = new QWidget(this);
    destra->setObjectName(QStringLiteral("azioniPreventivo"));
    // The row installs itself as the layout of this widget, which is how costruisciPulsantiStato()
    // later finds the parent for new buttons.
    m_pulsanti = new RigaACapo(destra);
    m_cronologia = new ui::Button(QStringLiteral("Cronologia"), ui::VarianteButton::Fantasma,
                                  ui::DimensioneButton::Sm, destra);
    m_cronologia->setObjectName(QStringLiteral("cronologiaPreventivo"));
    m_cronologia->setAccessibleName(QStringLiteral("Cronologia"));
    m_cronologia->setToolTip(QStringLiteral("Chi ha modificato il preventivo, e che cosa"));
    m_cronologia->impostaIconaSinistra(ui::Simbolo::Orologio);
    // Hidden until the page says that the user may see the history. The row skips hidden buttons,
    // so no empty space is left.
    m_cronologia->hide();
    connect(m_cronologia, &QPushButton::clicked, this, &TestataEditor::apriCronologia);
    m_pulsanti->addWidget(m_cronologia);
    m_duplica = new ui::Button(QStringLiteral("Duplica"), ui::VarianteButton::Fantasma,
                               ui::DimensioneButton::Sm, destra);
    m_duplica->setObjectName(QStringLiteral("duplicaPreventivo"));
    m_duplica->setAccessibleName(QStringLiteral("Duplica"));
    m_duplica->impostaIconaSinistra(ui::Simbolo::Copia);
    connect(m_duplica, &QPushButton::clicked, this, &TestataEditor::duplica);
    m_pulsanti->addWidget(m_duplica);
    m_pdf = new ui::Button(QStringLiteral("PDF"), ui::VarianteButton::Secondario,
                           ui::DimensioneButton::Sm, destra);
    m_pdf->setObjectName(QStringLiteral("esportaPdf"));
    m_pdf->setAccessibleName(QStringLiteral("PDF"));
    m_pdf->setToolTip(QStringLiteral("Salva il preventivo in PDF"));
    m_pdf->impostaIconaSinistra(ui::Simbolo::Scarica);
    connect(m_pdf, &QPushButton::clicked, this, &TestataEditor::esportaPdf);
    m_pulsanti->addWidget(m_pdf);
    riga->addWidget(destra, 0, Qt::AlignTop);
}

// The state names serve as button texts, except for the way back to draft, which is worded as an
// action.
QString TestataEditor::etichettaTransizione(StatoPreventivo stato)
{
    return stato == StatoPreventivo::Bozza ? QStringLiteral("Riporta in bozza")
                                           : etichettaStato(stato);
}

void TestataEditor::imposta(const PreventivoDettaglio& preventivo)
{
    m_numero->setText(preventivo.numero);
    m_badgeStato->setText(etichettaStato(preventivo.stato));
    m_badgeStato->impostaTono(preventivo.stato == StatoPreventivo::Approvato ? ui::TonoBadge::Valido
                                                                             : ui::TonoBadge::Info);
    // The text is set only when there is a contract; without one the badge is hidden and its old
    // text does not matter.
    m_badgeContratto->setVisible(preventivo.contratto.has_value());
    if (preventivo.contratto)
        m_badgeContratto->setText(QStringLiteral("Contratto ") + preventivo.contratto->numero);
    m_oggetto->setText(preventivo.oggetto);
    const QString ultima =
        ultimaModifica(preventivo.ultima_modifica.autore, preventivo.ultima_modifica.quando);
    m_ultimaModifica->setText(ultima);
    // With no last change to tell of, the label is hidden, so that it takes no line in the column.
    m_ultimaModifica->setVisible(!ultima.isEmpty());
    // Rebuilt only for a state other than the one the buttons were made for: a redraw in the same
    // state keeps the buttons and their focus.
    if (m_stato != preventivo.stato)
        costruisciPulsantiStato(preventivo.stato);
}

void TestataEditor::impostaCronologiaVisibile(bool visibile)
{
    m_cronologia->setVisible(visibile);
}

void TestataEditor::costruisciPulsantiStato(StatoPreventivo stato)
{
    m_stato = stato;
    // The row is rebuilt in its order: the state buttons, then "Cronologia", "Duplica" and
    // "PDF".
    while (QLayoutItem* voce = m_pulsanti->takeAt(0))
        delete voce;
    // Deleting a layout item does not delete its widget, so the state buttons are deleted here,
    // after the items that pointed to them. The three fixed buttons survive the emptying of the
    // row and are added again at the end.
    qDeleteAll(m_pulsantiStato);
    m_pulsantiStato.clear();
    auto* contenitore = m_pulsanti->parentWidget();
    for (const StatoPreventivo destinazione : transizioniAmmesse(stato)) {
        const QString testo = etichettaTransizione(destinazione);
        auto* pulsante = new ui::Button(testo,
                                        destinazione == StatoPreventivo::Approvato
                                            ? ui::VarianteButton::Primario
                                            : ui::VarianteButton::Fantasma,
                                        ui::DimensioneButton::Sm, contenitore);
        pulsante->setObjectName(QStringLiteral("cambiaStato"));
        pulsante->setAccessibleName(testo);
        // The state buttons share one object name; this property tells them apart by the state
        // they lead to.
        pulsante->setProperty("destinazione", aTesto(destinazione));
        // The quote may be read again while the change that caused it is still marked as running,
        // so new buttons take over the busy state from the flag.
        pulsante->impostaInCaricamento(m_cambioInCorso);
        connect(pulsante, &QPushButton::clicked, this,
                [this, destinazione] { Q_EMIT cambiaStato(destinazione); });
        // A child created after its parent is on screen starts hidden, and the row would leave it
        // out.
        pulsante->show();
        m_pulsanti->addWidget(pulsante);
        m_pulsantiStato.append(pulsante);
    }
    m_pulsanti->addWidget(m_cronologia);
    m_pulsanti->addWidget(m_duplica);
    m_pulsanti->addWidget(m_pdf);
}

// The flag is stored as well as applied, because the buttons present now may be replaced before
// the change ends.
void TestataEditor::impostaCambioInCorso(bool inCorso)
{
    m_cambioInCorso = inCorso;
    for (ui::Button* pulsante : std::as_const(m_pulsantiStato))
        pulsante->impostaInCaricamento(inCorso);
}

// This button is never rebuilt, so its busy state needs no flag here; the same holds for the PDF
// button.
void TestataEditor::impostaDuplicazioneInCorso(bool inCorso)
{
    m_duplica->impostaInCaricamento(inCorso);
}

void TestataEditor::impostaEsportazioneInCorso(bool inCorso)
{
    m_pdf->impostaInCaricamento(inCorso);
}

} // namespace orvek::preventivi::editor
