#pragma once

#include "modules/impresa/data/scritture.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/query_client.h"
#include "shared/records/records.h"
#include "shared/ui/modal.h"
#include "shared/ui/stati.h"

#include <QImage>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace orvek::ui {
class Button;
class Input;
} // namespace orvek::ui

namespace orvek::impresa {

// "Dati dell'impresa": the firm's name, address, tax numbers, contacts, bank account and logo,
// printed as the letterhead of its quotes and contracts. The owner edits them; the other roles
// see them with every field disabled and no "Salva". A field's check shows under it; a failed
// read or save shows above the fields, and after a failed save the form keeps what was typed.
class ModaleImpresa : public ui::Modal {
    Q_OBJECT

public:
    explicit ModaleImpresa(QWidget* genitore = nullptr);
    ~ModaleImpresa() override;

    // Reads the firm (through the cache) and shows the dialog.
    void apri();
    // Lets the read go and closes; a save already sent goes on and still refreshes the cache.
    void chiudi();

    bool modificabile() const { return m_modificabile; }
    // For tests and snapshots: the field whose label is `etichetta`, or null.
    ui::Input* campo(const QString& etichetta) const;
    ui::Button* pulsanteSalva() const { return m_salva; }
    ui::Button* pulsanteLogo() const { return m_sceltaLogo; }
    // The boxes above the fields while they show, else null.
    ui::ErroreRichiesta* erroreLettura() const { return m_erroreLettura; }
    ui::ErroreRichiesta* erroreSalvataggio() const { return m_erroreSalvataggio; }
    // The logo the form holds (the stored one once fetched, or a newly chosen one).
    const QImage& logo() const { return m_logo; }

    // Checks every field, shows each message under its field; true when all are acceptable.
    bool verifica();

Q_SIGNALS:
    // After the dialog has closed, once per opening.
    void chiusa();

private:
    struct Voce {
        const char* campo;
        ui::Input* input;
        std::optional<QString> (*controllo)(const QString&);
    };

    void costruisci();
    void aggiorna();
    void compila(const Impresa& impresa);
    bool verificaCampo(const Voce& voce);
    DatiImpresa dalModulo() const;
    void scegliLogo();
    void rimuoviLogo();
    void mostraLogo();
    void mostraErroreSalvataggio(std::exception_ptr errore);
    void salva();

    static QCoro::Task<void> leggiLogo(QPointer<ModaleImpresa> io, quint64 giro, QString fileId);
    static QCoro::Task<void> attendiSalvataggio(QPointer<ModaleImpresa> io, quint64 giro,
                                                QString id, DatiImpresa dati,
                                                std::optional<FileDaCaricare> nuovoLogo);

    const bool m_modificabile;
    Query<std::optional<Impresa>>* m_lettura;
    std::vector<Voce> m_voci;
    QWidget* m_modulo = nullptr;
    ui::Scheletro* m_scheletro = nullptr;
    QVBoxLayout* m_sedeErrori = nullptr;
    QPointer<ui::ErroreRichiesta> m_erroreLettura;
    QPointer<ui::ErroreRichiesta> m_erroreSalvataggio;
    QLabel* m_anteprimaLogo = nullptr;
    QLabel* m_notaLogo = nullptr;
    ui::Button* m_sceltaLogo = nullptr;
    ui::Button* m_rimozioneLogo = nullptr;
    ui::Button* m_chiudi = nullptr;
    ui::Button* m_salva = nullptr;

    // The row being edited, once read.
    std::optional<QString> m_id;
    std::optional<QString> m_logoFileId;
    QImage m_logo;
    std::optional<FileDaCaricare> m_nuovoLogo;
    bool m_compilato = false;
    // Openings and closings: a read or write ending after it changed leaves the form alone.
    quint64 m_giro = 0;
};

// Opens the dialog over `finestra`; it is deleted when it closes.
void apriModaleImpresa(QWidget* finestra);

} // namespace orvek::impresa
