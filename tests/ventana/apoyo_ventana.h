// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include "j1_prueba.h" // the sample document and j1_cambiado

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

// What the window shows and writes after an update with the sample j1 document.
inline const QString ESTADO_INICIAL = QStringLiteral(
    "Listo. Actualización automática cada 10 minutos.");
inline const QString ESTADO_ACTUALIZADO = QStringLiteral(
    "Archivos actualizados correctamente (clima.html, temperatura.txt, humedad.txt)");
inline const QString ESTADO_ERROR_SERVICIO = QStringLiteral("Error al conectar con el servicio.");
inline const QString ESTADO_ERROR_RED = QStringLiteral("Sin conexión a internet o error de red.");
inline const QString ESTADO_ERROR_DATOS = QStringLiteral(
    "Error procesando la información climática.");
inline const QStringList TARJETA_INICIAL{QStringLiteral("⏳"), QStringLiteral("--°C"),
                                         QStringLiteral("Iniciando..."), QString()};

// What a previous run left in the folder, for the tests that check it survives.
inline const QList<std::pair<QString, QByteArray>> ARCHIVOS_PREVIOS{
    {QStringLiteral("clima.html"), "<pre>Location: Rosario</pre>"},
    {QStringLiteral("temperatura.txt"), "18\xC2\xB0"
                                        "C"},
    {QStringLiteral("humedad.txt"), "40%"},
    {QStringLiteral("config_gui.json"), "{\"ciudad\": \"Rosario\"}"},
};

// The details text of the sample document for a city shown as `location`.
QString detalles_sol(const QString &location);
// The card of the sample document: icon, temperature, condition, details.
QStringList tarjeta_sol(const QString &location);
// config_gui.json on disk for a city and the window's position and size.
QByteArray config_esperada(const QString &ciudad, const QRect &geometria);

// The widgets of the window, found by their object names.
QLabel *etiqueta(const QWidget &ventana, const char *nombre);
QLineEdit *campo_ciudad(const QWidget &ventana);
// The refresh timer, the window's one timer of its own.
QTimer *reloj_de(const QWidget &ventana);
QPushButton *boton_actualizar(const QWidget &ventana);
QString estado(const QWidget &ventana);
// Icon, temperature, condition and details, in that order.
QStringList tarjeta(const QWidget &ventana);

// Bytes of a file in the current folder; a null array when there is none.
QByteArray leer(const QString &nombre);
void escribir(const QString &nombre, const QByteArray &bytes);

// Runs `accion` with standard output going to a file and gives back what it
// printed there.
QString salida_de(const std::function<void()> &accion);

// A fresh empty folder as the current directory, for one test function.
class CarpetaActual
{
public:
    CarpetaActual();
    ~CarpetaActual();

private:
    QTemporaryDir carpeta;
    QString anterior;
};

// Answers every message box that opens, as a user pressing OK, and remembers
// what it showed.
class VigiaAvisos : public QObject
{
    Q_OBJECT

public:
    struct Aviso
    {
        QString titulo;
        QString texto;
        QMessageBox::Icon icono;
        QMessageBox::StandardButtons botones;
        bool ventana_visible; // whether the box's parent was on screen
    };

    explicit VigiaAvisos(QObject *parent = nullptr);
    QList<Aviso> vistos;

private:
    void mirar();
};
