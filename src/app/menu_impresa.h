#pragma once

namespace orvek::shell {
class FinestraPrincipale;
} // namespace orvek::shell

namespace orvek::app {

class VistaApplicazione;

// "ORVEK → Dati dell'impresa…" opens the firm's dialog over the window (or brings forward the
// one already open). Enabled only while someone is signed in, once the view has its session.
void collegaDatiImpresa(shell::FinestraPrincipale& finestra, VistaApplicazione& vista);

} // namespace orvek::app
