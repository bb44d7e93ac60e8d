#pragma once

#include "config/ambiente.h"
#include "shared/ui/modal.h"

#include <optional>

namespace orvek::ui {
class Button;
class Input;
} // namespace orvek::ui

namespace orvek::app {

inline const QString TITOLO_COLLEGAMENTO = QStringLiteral("Collegamento al progetto");

// Points the program at the firm's backend project: its subdomain and region, checked with the
// rules and messages of the settings check, each message under its field. Checked values go out
// through `collega`; the owner stores them and closes the dialog.
class ModaleCollegamento : public ui::Modal {
    Q_OBJECT

public:
    // The first run asks; a change later also warns that the session will be closed.
    enum class Motivo { PrimoAvvio, Cambio };

    explicit ModaleCollegamento(Motivo motivo, QWidget* genitore = nullptr);

    // Opens on the project in use, or on an empty subdomain and the usual region.
    void apri(const std::optional<config::ImpostazioniNhost>& attuale);

    ui::Input* campoSottodominio() const { return m_sottodominio; }
    ui::Input* campoRegione() const { return m_regione; }
    ui::Button* pulsanteCollega() const { return m_collega; }
    ui::Button* pulsanteAnnulla() const { return m_annulla; }

    // While the owner signs out of the old project the dialog cannot be closed or sent again.
    void impostaInCorso(bool inCorso);

Q_SIGNALS:
    void collega(const orvek::config::ImpostazioniNhost& progetto);
    void annullato();

private:
    void conferma();
    // The messages under their fields, the focus on the first field to correct; false when
    // there are none.
    bool mostraErrori(const QList<config::ChiaveNonValida>& errori);

    ui::Input* m_sottodominio;
    ui::Input* m_regione;
    ui::Button* m_annulla;
    ui::Button* m_collega;
};

// The first run of a build that names no project: shows the dialog on its own, before the main
// window, and stores the checked values. Nothing when the user cancels.
std::optional<config::ImpostazioniNhost>
chiediProgetto(const std::optional<config::ImpostazioniNhost>& salvato);

} // namespace orvek::app
