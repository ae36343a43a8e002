// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

// The real program, clima_prueba, on a private X server against the local
// HTTPS service. Every copy runs in a private mount namespace where the test
// CA's folder stands in for /etc/ssl/certs; the machine's own folder is never
// touched.
#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// `programa` in a private mount namespace that trusts only the test CA.
void arrancar_con_ca_de_prueba(QProcess &proceso, const QString &programa,
                               const QStringList &argumentos = {});

// Empty where a private mount namespace may be made here; otherwise the reason
// why not, for QSKIP.
QString sin_montaje_privado();

// The four files the program writes in `carpeta`, by name; empty for one that
// is missing.
QMap<QString, QByteArray> leer_archivos(const QString &carpeta);

// A private Xvfb on a display it picks itself, with a runtime folder of its
// own; stopped by its PID at the end. It does not reset when its last client
// leaves, so that a later copy still connects.
class EscritorioPrueba
{
public:
    bool arrancar();
    ~EscritorioPrueba();

    // The environment of a program on this display, with the test service and
    // the waits published so far.
    QProcessEnvironment entorno() const;
    // Its display name, ":N".
    QString pantalla() const { return display; }
    QString carpeta_ejecucion() const { return ejecucion.path(); }
    // Sends the close of a desktop to every window of the program: the exit
    // status of cerrar_ventana (1: no such window yet).
    int cerrar_ventanas() const;
    // "FOCUS_PID TOP_PID" of the display, from ventana_al_frente.
    QByteArray al_frente() const;

private:
    QProcess xvfb;
    QString display;
    QTemporaryDir ejecucion;
};

// Where a copy may show its window: on the private X server, or nowhere (no
// DISPLAY at all, as over ssh).
enum class Pantalla { Xvfb, Ninguna };

// A start of clima_prueba in a folder, with `argumentos`; killed by its PID if
// it still runs at the end. `unshare` and `sh` exec into it, so the PID is the
// program's.
class Copia
{
public:
    Copia(const QString &carpeta, const EscritorioPrueba &escritorio,
          const QStringList &argumentos = {}, Pantalla pantalla = Pantalla::Xvfb);
    ~Copia();

    bool corre() const { return proceso.state() == QProcess::Running; }
    QByteArray pid() const { return QByteArray::number(proceso.processId()); }
    // Waits in an event loop until its window is on top of the others, for
    // `plazo_ms` at most; false when it has ended or the time is up. A window
    // is shown once the first update is written.
    bool ventana_arriba(int plazo_ms = 60'000) const;

    // Closes every window of the program on the display until this copy has
    // exited, for `plazo_ms` at most: on a bare X server a window just raised
    // and focused sometimes misses the first request. True once it has exited.
    bool cerrar(int plazo_ms = 60'000);
    // Has ended by itself within `plazo_ms`. Waits in an event loop, so that
    // the service in this process still answers meanwhile.
    bool termino(int plazo_ms = 60'000);
    // Ended by itself with status 0 and printed nothing.
    bool salio_bien(int plazo_ms = 60'000);
    // What it printed so far on standard output and standard error.
    QByteArray salida_estandar();
    QByteArray errores_estandar();
    QString diagnostico();

    QProcess proceso;

private:
    void recoger();

    const EscritorioPrueba &escritorio;
    QByteArray salida;
    QByteArray errores;
};
