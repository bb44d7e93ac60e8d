/*
 * Lets the user type the backend project's subdomain and region, checks them and emits the cleaned
 * values, leaving storage and closing to whoever owns the dialog. apri prepares every opening
 * afresh: fields, busy state and error messages are all set again, so one dialog can be opened
 * repeatedly. The owner brackets slow work with impostaInCorso, and the loading state of the
 * confirm button then blocks both cancelling and confirming. chiediProgetto is such an owner for
 * the first run: it spins a local event loop until the dialog finishes and returns the choice.
 */
#include "app/modale_collegamento.h"

#include "config/progetto.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvek::app {

ModaleCollegamento::ModaleCollegamento(Motivo motivo, QWidget* genitore)
    : ui::Modal(TITOLO_COLLEGAMENTO, genitore)
{
    setObjectName(QStringLiteral("modaleCollegamento"));
    impostaLarghezza(ui::LarghezzaModal::Sm);
    impostaDescrizione(
        motivo == Motivo::PrimoAvvio
            ? QStringLiteral("Indica il progetto Nhost della tua impresa: sottodominio e regione "
                             "si leggono nelle impostazioni del progetto.")
            : QStringLiteral("Cambiando progetto la sessione in corso verrà chiusa: dopo il "
                             "collegamento accedi con le credenziali del nuovo progetto."));

    m_sottodominio = new ui::Input(QStringLiteral("Sottodominio"), this);
    m_sottodominio->setObjectName(QStringLiteral("collegamentoSottodominio"));
    m_sottodominio->campo()->setPlaceholderText(QStringLiteral("abcdefghijklmnopqrst"));
    m_regione = new ui::Input(QStringLiteral("Regione"), this);
    m_regione->setObjectName(QStringLiteral("collegamentoRegione"));
    m_regione->campo()->setPlaceholderText(config::REGIONE_PREDEFINITA);
    contenuto()->addWidget(m_sottodominio);
    contenuto()->addWidget(m_regione);

    m_annulla = new ui::Button(QStringLiteral("Annulla"), ui::VarianteButton::Fantasma,
                               ui::DimensioneButton::Md, this);
    m_annulla->setObjectName(QStringLiteral("collegamentoAnnulla"));
    m_collega = new ui::Button(QStringLiteral("Collega"), ui::VarianteButton::Primario,
                               ui::DimensioneButton::Md, this);
    m_collega->setObjectName(QStringLiteral("collegamentoCollega"));
    m_collega->setDefault(true);
    aggiungiAzione(m_annulla);
    aggiungiAzione(m_collega);

    // Shared by the Modal's own close request and the cancel button. Disabling the button would
    // not stop the former, so the busy state is tested here.
    const auto annulla = [this] {
        if (!m_collega->inCaricamento())
            Q_EMIT annullato();
    };
    connect(this, &ui::Modal::onChiudi, this, annulla);
    connect(m_annulla, &QPushButton::clicked, this, annulla);
    // Enter in either field presses "Collega", the dialog's default button.
    impostaAzionePrincipale(m_collega, [this] {
        if (!m_collega->inCaricamento())
            conferma();
    });
}

void ModaleCollegamento::apri(const std::optional<config::ImpostazioniNhost>& attuale)
{
    m_sottodominio->impostaTesto(attuale ? attuale->subdomain : QString());
    // A saved project with an empty region also falls back to the default one, while its subdomain
    // is kept.
    m_regione->impostaTesto(attuale && !attuale->region.isEmpty() ? attuale->region
                                                                  : config::REGIONE_PREDEFINITA);
    // Clears a busy state left from an earlier use, which would otherwise open the dialog with
    // disabled fields.
    impostaInCorso(false);
    impostaAperta(true);
    // Values kept by an earlier run that the check refuses (the settings file was edited by
    // hand) are shown with their messages at once.
    if (!mostraErrori(attuale ? config::controllaProgetto(*attuale)
                              : QList<config::ChiaveNonValida>()))
        m_sottodominio->campo()->setFocus();
}

bool ModaleCollegamento::mostraErrori(const QList<config::ChiaveNonValida>& errori)
{
    // Both texts start empty, so a field without an error has its old message cleared. With only
    // the region wrong, the subdomain message disappears, the focus goes to the region and the
    // result is true. Errors with other keys are ignored, and of several for one key the last is
    // shown.
    QString erroreSottodominio;
    QString erroreRegione;
    for (const auto& e : errori) {
        if (e.chiave == config::CHIAVE_SUBDOMAIN)
            erroreSottodominio = e.messaggio;
        else if (e.chiave == config::CHIAVE_REGION)
            erroreRegione = e.messaggio;
    }
    m_sottodominio->impostaErrore(erroreSottodominio);
    m_regione->impostaErrore(erroreRegione);
    if (!erroreSottodominio.isEmpty())
        m_sottodominio->campo()->setFocus();
    else if (!erroreRegione.isEmpty())
        m_regione->campo()->setFocus();
    return !erroreSottodominio.isEmpty() || !erroreRegione.isEmpty();
}

void ModaleCollegamento::impostaInCorso(bool inCorso)
{
    m_collega->impostaInCaricamento(inCorso);
    m_annulla->setEnabled(!inCorso);
    m_sottodominio->setEnabled(!inCorso);
    m_regione->setEnabled(!inCorso);
}

void ModaleCollegamento::conferma()
{
    // The check sees the text exactly as typed; ripulito is applied only to values that passed,
    // and its result is what the owner receives.
    const config::ImpostazioniNhost scritto{m_sottodominio->testo(), m_regione->testo()};
    if (!mostraErrori(config::controllaProgetto(scritto)))
        Q_EMIT collega(config::ripulito(scritto));
}

std::optional<config::ImpostazioniNhost>
chiediProgetto(const std::optional<config::ImpostazioniNhost>& salvato)
{
    ModaleCollegamento dialogo(ModaleCollegamento::Motivo::PrimoAvvio);
    // Stays empty unless `collega` is emitted, so cancelling returns nothing.
    std::optional<config::ImpostazioniNhost> scelto;
    QEventLoop ciclo;
    QObject::connect(&dialogo, &ModaleCollegamento::collega, &dialogo,
                     [&](const config::ImpostazioniNhost& progetto) {
                         // The project is stored and copied to `scelto` before the dialog closes,
                         // since closing it is what ends the loop below. The captured references
                         // stay valid because the function does not return before that.
                         config::salvaProgetto(progetto);
                         scelto = progetto;
                         dialogo.impostaAperta(false);
                     });
    QObject::connect(&dialogo, &ModaleCollegamento::annullato, &dialogo,
                     [&dialogo] { dialogo.impostaAperta(false); });
    QObject::connect(&dialogo, &QDialog::finished, &ciclo, &QEventLoop::quit);
    // The dialog is the only window yet: its closing must not end the application.
    const bool esciAllaChiusura = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    dialogo.apri(salvato);
    // A quit that arrives before exec has no effect. If the dialog were already closed at this
    // point, the loop would wait for a `finished` signal that had come and gone.
    if (dialogo.isVisible())
        ciclo.exec();
    // Puts back the value found on entry rather than assuming it was true.
    QApplication::setQuitOnLastWindowClosed(esciAllaChiusura);
    return scelto;
}

} // namespace orvek::app
