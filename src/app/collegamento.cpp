#include "app/collegamento.h"

#include "app/modale_collegamento.h"
#include "config/progetto.h"
#include "shared/auth/fonte_sessione.h"
#include "shared/lib/esito.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/archivio_nhost.h"
#include "shared/nhost/client_nhost.h"
#include "shared/nhost/fonte_sessione_nhost.h"
#include "shared/nhost/rete.h"
#include "shared/nhost/trasporto.h"
#include "shared/nhost/trasporto_nhost.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace orvek::app {

std::shared_ptr<ClientNhost> installaServiziLive(const config::NhostUrls& indirizzi,
                                                 std::shared_ptr<DepositoSegreti> segreti)
{
    // The only hosts the network layer talks to, and so the only ones a token can reach.
    Rete::processo().consentiServizi({indirizzi.auth, indirizzi.graphql, indirizzi.storage});
    auto client = std::make_shared<ClientNhost>(
        IndirizziNhost{indirizzi.auth, indirizzi.storage, indirizzi.graphql}, Rete::processo(),
        std::move(segreti));
    impostaTrasportoLive(std::make_shared<TrasportoNhost>(client));
    impostaFonteSessione(std::make_shared<FonteSessioneNhost>(client));
    impostaArchivio(std::make_shared<ArchivioNhost>(client));
    return client;
}

CambioProgetto::CambioProgetto(QWidget* finestra, std::function<void()> ricostruisci,
                               QObject* genitore)
    : QObject(genitore), m_ricostruisci(std::move(ricostruisci))
{
    // The dialog belongs to the window, not to the view that the change replaces.
    m_dialogo = new ModaleCollegamento(ModaleCollegamento::Motivo::Cambio, finestra);
    connect(m_dialogo, &ModaleCollegamento::annullato, this,
            [this] { m_dialogo->impostaAperta(false); });
    connect(m_dialogo, &ModaleCollegamento::collega, this,
            [this](const config::ImpostazioniNhost& progetto) { collega(this, progetto); });
}

void CambioProgetto::apri()
{
    // Offered only where the project comes from the settings.
    m_dialogo->apri(config::progettoSalvato());
}

QCoro::Task<void> CambioProgetto::collega(QPointer<CambioProgetto> io,
                                          config::ImpostazioniNhost progetto)
{
    const auto attuale = config::progettoSalvato();
    if (attuale && attuale->subdomain == progetto.subdomain && attuale->region == progetto.region) {
        // The same project: the session stays.
        io->m_dialogo->impostaAperta(false);
        co_return;
    }
    QPointer<ModaleCollegamento> dialogo = io->m_dialogo;
    dialogo->impostaInCorso(true);
    // Signed out first, at the old project's server: its refresh token means nothing to the new
    // one. A sign-out that fails still removes the stored session.
    if (const auto fonte = fonteSessione()) {
        auto uscita = esitoDi(fonte->esci());
        co_await uscita;
    }
    // A turn of the event loop, so that the old client's calls have unwound before it goes.
    auto pausa = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await pausa;
    if (!io)
        co_return;
    config::salvaProgetto(progetto);
    config::ricaricaAmbiente();
    io->m_ricostruisci();
    if (dialogo) {
        dialogo->impostaInCorso(false);
        dialogo->impostaAperta(false);
    }
    Q_EMIT io->progettoCambiato();
}

} // namespace orvek::app
