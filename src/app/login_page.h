#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedLayout;

namespace orvek::ui {
class Button;
class Input;
} // namespace orvek::ui

namespace orvek::app {

inline const QString MESSAGGIO_ACCESSO_RIFIUTATO =
    QStringLiteral("Credenziali non valide. Controlla email e password.");

// Sign-in with e-mail and password; in demonstration mode also by role, with one button each.
class LoginPage : public QWidget {
public:
    explicit LoginPage(bool modalitaDemo, QWidget* genitore = nullptr);

    ui::Input* email() const { return m_email; }
    ui::Input* password() const { return m_password; }
    ui::Button* accedi() const { return m_accedi; }
    // Why the user is here again when the last session ended by itself; empty otherwise.
    QString avviso() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void aggiorna();
    void invia();
    void impostaOccupato(bool occupato);

    QStackedLayout* m_pile;
    QWidget* m_modulo;
    QWidget* m_verifica;
    ui::Input* m_email;
    ui::Input* m_password;
    ui::Button* m_accedi;
    QWidget* m_avviso;
    QLabel* m_testoAvviso;
    bool m_occupato = false;
};

} // namespace orvek::app
