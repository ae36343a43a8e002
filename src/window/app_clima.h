// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "window/ajustes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QPoint>
#include <QRect>

#include <optional>

struct DatosClima;
class AvisoRed;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QTimer;

// The weather window. Its widgets carry their member names as object names.
class AppClima : public QMainWindow
{
    Q_OBJECT

public:
    AppClima();

    // Closed by the user while its first query still waited: the program
    // ends without showing it again.
    bool cerrada() const { return se_cerro; }

public slots:
    void consultar_clima();

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    QJsonObject cargar_config() const;
    void guardar_config();
    void procesar_y_guardar_datos(const QJsonDocument &data, const QString &ciudad);
    // icono.png, clima.json, clima-datos.js and overlay.html, after the report files.
    void publicar_archivos_stream(const DatosClima &datos);
    void aplicar_geometria(const std::optional<QRect> &guardada);
    void ajustar_minimo();
    void construir_widgets();
    void preparar_accesibilidad(QLabel *lbl_ciudad, QWidget *btn_buscar);
    void mostrar_ultima_actualizacion(const QString &texto);
    void vigilar_sistema();
    static QIcon crear_icono_sol();

    // Read once, at construction.
    const Ajustes ajustes;
    QString ciudad_inicial;
    QLabel *lbl_banner = nullptr;
    QLineEdit *entrada_ciudad = nullptr;
    QWidget *card_widget = nullptr;
    QLabel *lbl_icono = nullptr;
    QLabel *lbl_temp_grande = nullptr;
    QLabel *lbl_condicion = nullptr;
    QLabel *lbl_detalles = nullptr;
    QLabel *lbl_estado = nullptr;
    QTimer *timer = nullptr;
    QNetworkAccessManager *red = nullptr;
    AvisoRed *aviso_red = nullptr; // once the event loop runs

    bool lugar_guardado = false;
    // Where the platform tells no position: the one of the start.
    std::optional<QPoint> posicion_fija;
    QPoint borde; // the window's corner less its frame's, when last normal

    bool construyendo = true;
    bool se_cerro = false;
    bool consultando = false;
    bool consulta_pendiente = false;
    bool consulta_abandonada = false; // the window closed while it waited
};
