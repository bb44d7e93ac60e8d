#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QPushButton>
#include <QTimer>

namespace orvek::ui {

enum class VarianteButton { Primario, Secondario, Fantasma, Pericolo, Scuro };
enum class DimensioneButton { Sm, Md, Lg };

// The push button of every screen. While busy it cannot be pressed, whatever its enabled
// flag says, and a spinning ring takes the place of the left icon.
class Button : public QPushButton {
    Q_OBJECT

public:
    explicit Button(const QString& etichetta, QWidget* genitore = nullptr);
    Button(const QString& etichetta, VarianteButton variante,
           DimensioneButton dimensione = DimensioneButton::Md, QWidget* genitore = nullptr);

    VarianteButton variante() const { return m_variante; }
    void impostaVariante(VarianteButton variante);
    DimensioneButton dimensione() const { return m_dimensione; }
    void impostaDimensione(DimensioneButton dimensione);
    void impostaIconaSinistra(const QIcon& icona);

    bool inCaricamento() const { return m_inCaricamento; }
    void impostaInCaricamento(bool inCaricamento);

    // The colour of the label for the current variant, used by the ring.
    QColor coloreTesto() const;

protected:
    bool hitButton(const QPoint& punto) const override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void aggiornaAspetto();
    void aggiornaIcona();

    VarianteButton m_variante = VarianteButton::Primario;
    DimensioneButton m_dimensione = DimensioneButton::Md;
    bool m_inCaricamento = false;
    bool m_abilitatoPrima = true;
    QIcon m_iconaSinistra;
    QTimer m_giro;
    QElapsedTimer m_tempo;
};

} // namespace orvek::ui
