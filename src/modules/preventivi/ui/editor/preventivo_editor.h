#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "modules/preventivi/data/scritture.h"
#include "modules/preventivi/domain/calcolo.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/stati.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

class QBoxLayout;
class QVBoxLayout;

namespace orvek::ui {
class PannelloConferma;
}

namespace orvek::preventivi {

class AvvisoPagina;
class CardVoci;
class ModaleConversioneContratto;
class ModaleCronologia;

namespace editor {
class BloccoTotali;
class CardCommittente;
class CardContratto;
class CardDocumento;
class CardOggettoNote;
class CardParametri;
class TestataEditor;
} // namespace editor

// The page of one quote: state, subject and notes, parameters, items, totals, contract. Every
// figure is computed here from the quote as last read; every write refreshes the quote, and
// the page shows the new figures only once it has been read again.
class PreventivoEditor : public QWidget {
    Q_OBJECT

public:
    // Page width from which the items and the side column stand side by side.
    static constexpr int LARGHEZZA_AFFIANCATE = 900;
    static constexpr int LARGHEZZA_LATERALE = 340;

    explicit PreventivoEditor(const QString& id, QWidget* genitore = nullptr);
    ~PreventivoEditor() override;

    const QString& id() const { return m_id; }
    bool colonneAffiancate() const;

    // The questions asked before the two steps that cannot be undone: approving (the quote is
    // then locked) and deleting the draft. Hidden until the step is asked for.
    ui::PannelloConferma* confermaApprovazione() const { return m_confermaApprovazione; }
    ui::PannelloConferma* confermaEliminazione() const { return m_confermaEliminazione; }
    // The history dialog while it is open (the owner only), else null.
    ModaleCronologia* cronologia() const;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void disegna();
    void costruisciCorpo();
    void aggiorna(const PreventivoDettaglio& preventivo);
    void orientaColonne();
    void aggiornaParametriAbilitati();
    void apriConversione();
    void apriCronologia();
    void segnala(const std::exception_ptr& errore);
    // A write that failed: shown, and the quote read again.
    void scritturaFallita(const std::exception_ptr& errore);
    void chiediApprovazione();
    void chiediEliminazione(bool chiedi);

    static QCoro::Task<void> cambiaStato(QPointer<PreventivoEditor> io, QString id,
                                         StatoPreventivo stato);
    static QCoro::Task<void> salva(QPointer<PreventivoEditor> io, QString id,
                                   ModificheParametri modifiche);
    static QCoro::Task<void> duplica(QPointer<PreventivoEditor> io, QString id, QString oggetto);
    static QCoro::Task<void> elimina(QPointer<PreventivoEditor> io, QString id);
    static QCoro::Task<void> esportaPdf(QPointer<PreventivoEditor> io,
                                        PreventivoDettaglio preventivo, TotaliPreventivo totali);

    QString m_id;
    Query<std::optional<PreventivoDettaglio>>* m_query;
    Query<QList<ListinoRiga>>* m_listino;
    QVBoxLayout* m_colonna;
    AvvisoPagina* m_avviso;
    std::optional<ui::RegioneLettura> m_lettura;
    QWidget* m_corpo = nullptr;

    editor::TestataEditor* m_testata = nullptr;
    editor::CardContratto* m_contratto = nullptr;
    editor::CardOggettoNote* m_oggettoNote = nullptr;
    CardVoci* m_voci = nullptr;
    QWidget* m_laterale = nullptr;
    QBoxLayout* m_colonne = nullptr;
    editor::CardCommittente* m_committente = nullptr;
    editor::CardParametri* m_parametri = nullptr;
    editor::BloccoTotali* m_totali = nullptr;
    editor::CardDocumento* m_documento = nullptr;
    ui::PannelloConferma* m_eliminazione = nullptr;
    ui::PannelloConferma* m_confermaEliminazione = nullptr;
    ui::PannelloConferma* m_confermaApprovazione = nullptr;
    ModaleConversioneContratto* m_conversione = nullptr;
    QPointer<ModaleCronologia> m_cronologia;

    // The quote as last drawn, and its computed totals.
    std::optional<PreventivoDettaglio> m_preventivo;
    TotaliPreventivo m_calcolati;

    bool m_cambioInCorso = false;
    bool m_duplicazioneInCorso = false;
    bool m_eliminazioneInCorso = false;
    bool m_esportazioneInCorso = false;
    int m_salvataggiInCorso = 0;

    // What the page was last drawn from.
    const std::optional<PreventivoDettaglio>* m_datiMostrati = nullptr;
    bool m_titolare = false;
};

} // namespace orvek::preventivi
