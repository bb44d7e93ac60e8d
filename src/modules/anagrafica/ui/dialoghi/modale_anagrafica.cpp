/*
 * Runs what form dialogs have in common: the notice boxes, the footer buttons and the wait for a
 * write. A press of the save button clears the refused fields and calls the subclass's salva(),
 * which can mark fields through rifiuta or pass a write to salvaCon. The wait remembers the value
 * m_giro had when it began; closing and reopening both raise it, so a late result finds a
 * different number and leaves the form alone. A subclass calls nuovaApertura before it fills its
 * fields.
 */
#include "modules/anagrafica/ui/dialoghi/modale_anagrafica.h"

#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/stati.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace orvek::anagrafica {

namespace {

// Makes an empty holder for one notice box. Its place in the column is fixed now, so the boxes
// keep their order whichever appears first, and while hidden it takes no room.
QWidget* sede(QWidget* genitore, QVBoxLayout* colonna)
{
    auto* s = new QWidget(genitore);
    auto* l = new QVBoxLayout(s);
    l->setContentsMargins(0, 0, 0, 0);
    s->hide();
    colonna->addWidget(s);
    return s;
}

} // namespace

ModaleAnagrafica::ModaleAnagrafica(const QString& titolo, const QString& nomeOggetto,
                                   QWidget* genitore)
    : ui::Modal(titolo, genitore)
{
    setObjectName(nomeOggetto);
    QWidget* corpo = contenuto()->parentWidget();
    m_sedeSalvataggio = sede(corpo, contenuto());
    m_sedeEliminazione = sede(corpo, contenuto());
    m_sedeMessaggio = sede(corpo, contenuto());
    m_griglia = new QGridLayout;
    m_griglia->setHorizontalSpacing(16);
    m_griglia->setVerticalSpacing(12);
    m_griglia->setColumnStretch(0, 1);
    m_griglia->setColumnStretch(1, 1);
    contenuto()->addLayout(m_griglia);

    m_annulla = new ui::Button(QStringLiteral("Annulla"), ui::VarianteButton::Fantasma,
                               ui::DimensioneButton::Md, this);
    m_annulla->setObjectName(nomeOggetto + QStringLiteral("Annulla"));
    m_salva = new ui::Button(QStringLiteral("Salva"), ui::VarianteButton::Primario,
                             ui::DimensioneButton::Md, this);
    m_salva->setObjectName(nomeOggetto + QStringLiteral("Salva"));
    aggiungiAzione(m_annulla);
    aggiungiAzione(m_salva);

    connect(this, &ui::Modal::onChiudi, this, &ModaleAnagrafica::chiudi);
    connect(m_annulla, &QPushButton::clicked, this, &ModaleAnagrafica::chiudi);
    impostaAzionePrincipale(m_salva, [this] {
        // A press during a running write is ignored, otherwise the same form would be sent twice.
        if (m_salva->inCaricamento())
            return;
        pulisciRifiuti();
        salva();
    });
}

// An extra increment does no harm: the counter is compared for equality with a remembered value,
// and its size means nothing.
void ModaleAnagrafica::chiudi()
{
    // Any way of closing lands here, sometimes twice.
    ++m_giro;
    pulisciRifiuti();
    impostaAperta(false);
}

void ModaleAnagrafica::nuovaApertura()
{
    ++m_giro;
    mostraErroreSalvataggio(nullptr);
    mostraErroreEliminazione(nullptr);
    mostraMessaggio({});
    pulisciRifiuti();
    // A write left over from the previous opening returns before it reaches its own reset of the
    // button, so the spinner has to be stopped here.
    m_salva->impostaInCaricamento(false);
}

void ModaleAnagrafica::pulisciRifiuti()
{
    // The entries are QPointers, so a field destroyed in the meantime reads as null and is
    // skipped.
    for (const auto& campo : std::as_const(m_rifiutati)) {
        if (campo)
            campo->impostaErrore({});
    }
    m_rifiutati.clear();
}

void ModaleAnagrafica::rifiuta(const QString& testo, std::initializer_list<ui::Campo*> campi)
{
    mostraMessaggio(testo);
    for (ui::Campo* campo : campi) {
        campo->impostaErrore(testo);
        m_rifiutati.append(campo);
    }
    // The list may be empty, for a message that concerns no single field; then there is no first
    // element to focus.
    if (campi.size() > 0)
        (*campi.begin())->controllo()->setFocus(Qt::OtherFocusReason);
}

void ModaleAnagrafica::mostraIn(QWidget* sede, QPointer<ui::ErroreRichiesta>& box,
                                std::exception_ptr errore, ui::OperazioneRichiesta operazione,
                                const QString& nome)
{
    // Deleting the box turns its QPointer null by itself, which is how the public accessors come
    // to return null when nothing is shown.
    delete box;
    sede->setVisible(errore != nullptr);
    if (!errore)
        return;
    box = new ui::ErroreRichiesta(errore, operazione, sede);
    box->setObjectName(objectName() + nome);
    sede->layout()->addWidget(box);
}

void ModaleAnagrafica::mostraErroreSalvataggio(std::exception_ptr errore)
{
    mostraIn(m_sedeSalvataggio, m_erroreSalvataggio, errore, ui::OperazioneRichiesta::Salvataggio,
             QStringLiteral("Errore"));
}

void ModaleAnagrafica::mostraErroreEliminazione(std::exception_ptr errore)
{
    mostraIn(m_sedeEliminazione, m_erroreEliminazione, errore,
             ui::OperazioneRichiesta::Eliminazione, QStringLiteral("ErroreEliminazione"));
}

void ModaleAnagrafica::mostraMessaggio(const QString& testo, ui::OperazioneRichiesta operazione)
{
    // The text is wrapped in an Errore so that it can use the same box as a failed request; an
    // empty text becomes a null pointer, which removes the box.
    mostraIn(m_sedeMessaggio, m_messaggio,
             testo.isEmpty() ? nullptr : std::make_exception_ptr(Errore(testo)), operazione,
             QStringLiteral("Messaggio"));
}

void ModaleAnagrafica::salvaCon(QCoro::Task<void> scrittura)
{
    // The returned task is dropped: a QCoro coroutine starts at once and goes on without its
    // handle.
    attendiSalvataggio(QPointer<ModaleAnagrafica>(this), m_giro, std::move(scrittura));
}

// Static, with the dialog held by QPointer, because the dialog can be destroyed during the await;
// after it, io must be tested before use.
QCoro::Task<void> ModaleAnagrafica::attendiSalvataggio(QPointer<ModaleAnagrafica> io, quint64 giro,
                                                       QCoro::Task<void> scrittura)
{
    io->mostraMessaggio({});
    io->mostraErroreSalvataggio(nullptr);
    io->m_salva->impostaInCaricamento(true);
    auto esitoScrittura = esitoDi(std::move(scrittura));
    const auto esito = co_await esitoScrittura;
    // Closed, or opened again on another record, while the write ran: the form is not ours.
    if (!io || io->m_giro != giro)
        co_return;
    io->m_salva->impostaInCaricamento(false);
    if (!esito) {
        // The dialog stays open with what was typed, so the save can be tried again.
        io->mostraErroreSalvataggio(esito.errore);
        co_return;
    }
    io->chiudi();
}

} // namespace orvek::anagrafica
