#pragma once

#include <QDialog>
#include <QPointer>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace orvek::ui {

enum class LarghezzaModal { Sm, Md, Lg };

// The base of every dialog. It never closes by itself: Escape, the close button and the
// window's own close ask the owner through onChiudi, and the owner closes it with
// impostaAperta(false). Any closing also emits onChiudi, so handlers must tolerate repeats.
class Modal : public QDialog {
    Q_OBJECT

public:
    Modal(const QString& titolo, QWidget* genitore = nullptr);

    void impostaTitolo(const QString& titolo);
    void impostaDescrizione(const QString& descrizione);
    void impostaLarghezza(LarghezzaModal larghezza);
    LarghezzaModal larghezza() const { return m_larghezza; }

    // Where the content goes; it scrolls beyond 65 % of the height of the window the dialog
    // belongs to, measured again whenever the dialog opens, the window is resized or the
    // content changes.
    QVBoxLayout* contenuto() const { return m_contenuto; }
    // The footer appears with its first action.
    void aggiungiAzione(QWidget* azione);
    // An action at the far left of the footer, apart from the others (a record's "Elimina").
    void aggiungiAzioneSinistra(QWidget* azione);

    bool aperta() const { return isVisible(); }
    void impostaAperta(bool aperta);

    void reject() override;

Q_SIGNALS:
    void onChiudi();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    // The program's window: past the dialogs this one may be opened from.
    QWidget* finestraDiRiferimento() const;
    void adattaAllaFinestra();

    LarghezzaModal m_larghezza = LarghezzaModal::Md;
    QLabel* m_titolo;
    QLabel* m_descrizione;
    QScrollArea* m_scorrimento;
    QVBoxLayout* m_contenuto;
    QWidget* m_piede;
    QHBoxLayout* m_azioni;
    QPointer<QWidget> m_sfondo;
    QPointer<QWidget> m_osservata;
};

} // namespace orvek::ui
