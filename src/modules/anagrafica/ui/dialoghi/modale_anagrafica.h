#pragma once

#include "shared/ui/modal.h"
#include "shared/ui/stati.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <initializer_list>

class QGridLayout;
class QVBoxLayout;

namespace orvek::ui {
class Button;
class Campo;
} // namespace orvek::ui

namespace orvek::anagrafica {

// What the three personnel dialogs share: above the fields the error of the last save, the
// error of the last delete and the dialog's own message, each in its own box; "Annulla" and
// "Salva" in the footer; a counter of openings, so that a write that ends after the dialog was
// closed or opened on another record leaves the form alone.
class ModaleAnagrafica : public ui::Modal {
    Q_OBJECT

public:
    ModaleAnagrafica(const QString& titolo, const QString& nomeOggetto, QWidget* genitore);

    ui::Button* pulsanteSalva() const { return m_salva; }
    ui::Button* pulsanteAnnulla() const { return m_annulla; }
    // The boxes above the fields while they show, else null.
    ui::ErroreRichiesta* erroreSalvataggio() const { return m_erroreSalvataggio; }
    ui::ErroreRichiesta* erroreEliminazione() const { return m_erroreEliminazione; }
    ui::ErroreRichiesta* messaggio() const { return m_messaggio; }

    // Clears the target and closes; a write already sent goes on and still refreshes the lists.
    void chiudi();

protected:
    // A new opening: messages and errors go, the form is filled again by the subclass.
    void nuovaApertura();
    quint64 giro() const { return m_giro; }

    void mostraErroreSalvataggio(std::exception_ptr errore);
    void mostraErroreEliminazione(std::exception_ptr errore);
    // The dialog's own message, headed by what failed: a check of the form ("Dati da
    // correggere") unless told otherwise.
    void mostraMessaggio(const QString& testo,
                         ui::OperazioneRichiesta operazione = ui::OperazioneRichiesta::Controllo);
    // A check refused the form: the message above, and the fields it names invalid (for
    // assistive technology too) until the next press of "Salva"; the first takes the focus.
    void rifiuta(const QString& testo, std::initializer_list<ui::Campo*> campi);

    // Two columns of fields, under the message boxes.
    QGridLayout* griglia() const { return m_griglia; }

    virtual void salva() = 0;
    // Clears the boxes and sends the write with "Salva" spinning; then closes, or shows the
    // failure — unless the dialog was closed or opened on another record meanwhile.
    void salvaCon(QCoro::Task<void> scrittura);

private:
    static QCoro::Task<void> attendiSalvataggio(QPointer<ModaleAnagrafica> io, quint64 giro,
                                                QCoro::Task<void> scrittura);
    void pulisciRifiuti();
    void mostraIn(QWidget* sede, QPointer<ui::ErroreRichiesta>& box, std::exception_ptr errore,
                  ui::OperazioneRichiesta operazione, const QString& nome);

    QWidget* m_sedeSalvataggio;
    QWidget* m_sedeEliminazione;
    QWidget* m_sedeMessaggio;
    QPointer<ui::ErroreRichiesta> m_erroreSalvataggio;
    QPointer<ui::ErroreRichiesta> m_erroreEliminazione;
    QPointer<ui::ErroreRichiesta> m_messaggio;
    QList<QPointer<ui::Campo>> m_rifiutati;
    QGridLayout* m_griglia;
    ui::Button* m_annulla;
    ui::Button* m_salva;
    quint64 m_giro = 0;
};

} // namespace orvek::anagrafica
