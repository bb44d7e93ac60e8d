#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "modules/cantieri/data/proiezioni.h"
#include "modules/cantieri/data/scritture.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/modal.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace orvek::ui {
class Badge;
class Button;
class ErroreRichiesta;
class Input;
class InputData;
class PannelloConferma;
class Select;
class Textarea;
} // namespace orvek::ui

class QLabel;

namespace orvek::cantieri {

inline const QString MESSAGGIO_ASSEGNAZIONE_BLOCCATA = QStringLiteral(
    "Assegnazione bloccata finché la documentazione obbligatoria non è in regola (anagrafica).");
inline const QString MESSAGGIO_SALVA_BLOCCATO =
    QStringLiteral("Assegnazione bloccata: sanare i documenti in anagrafica prima.");
inline const QString SEGNO_DOCUMENTI_NON_OK = QStringLiteral(" (documenti non ok)");

// Shows and edits one work item of the board: everything but its column and its place there.
// Refuses an employee in charge or a subcontractor whose mandatory documents are not in order.
// The personnel list is read only while the dialog is open.
class ModaleLavorazione : public ui::Modal {
    Q_OBJECT

public:
    explicit ModaleLavorazione(QString cantiereId, QWidget* genitore = nullptr);

    // Fills the form from the card and opens; messages and errors of an earlier opening go.
    void apri(const LavorazioneBoard& lavorazione);
    void chiudi();

    const std::optional<LavorazioneBoard>& lavorazione() const { return m_lavorazione; }
    // The eleven fields as they would be saved.
    ModificheLavorazione modifiche() const;
    // The name of the chosen employee (first) or subcontractor whose documents block the
    // assignment; nothing while the personnel list has not arrived.
    std::optional<QString> bloccato() const;

Q_SIGNALS:
    // After any closing: cancel, save or delete.
    void chiusa();

private:
    void aggiornaPersonale();
    void aggiornaBlocco();
    void salva();
    void chiediEliminazione();
    void elimina();
    void mostraErrore(QPointer<ui::ErroreRichiesta>& sede, std::exception_ptr errore,
                      bool eliminazione, const QString& nome);
    void mostraMessaggio(const QString& messaggio);

    static QCoro::Task<void> esegui(QPointer<ModaleLavorazione> io, quint64 giro, bool elimina,
                                    QString cantiereId, QString id, ModificheLavorazione modifiche);

    QString m_cantiereId;
    Query<anagrafica::Personale>* m_personale;
    std::optional<LavorazioneBoard> m_lavorazione;

    QWidget* m_messaggi;
    QPointer<ui::ErroreRichiesta> m_erroreSalva;
    QPointer<ui::ErroreRichiesta> m_erroreElimina;
    QPointer<ui::ErroreRichiesta> m_messaggio;
    ui::PannelloConferma* m_conferma;
    ui::Input* m_titolo;
    ui::Textarea* m_descrizione;
    ui::Select* m_fase;
    ui::InputData* m_inizio;
    ui::InputData* m_fine;
    ui::InputData* m_fineEffettiva;
    ui::Input* m_oreStimate;
    ui::Input* m_oreEffettive;
    ui::Select* m_responsabile;
    ui::Select* m_subappaltatore;
    QLabel* m_blocco;
    ui::Badge* m_approvata;
    ui::Textarea* m_noteVerifica;
    ui::Button* m_elimina;
    ui::Button* m_salva;

    bool m_riempimento = false;
    // The assignees as last chosen, kept while their options are rebuilt.
    QString m_idResponsabile;
    QString m_idSubappaltatore;
    // Grows at every opening: a write that ends after one leaves the new form alone.
    quint64 m_giro = 0;
};

} // namespace orvek::cantieri
