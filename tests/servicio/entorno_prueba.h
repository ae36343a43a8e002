// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QtGlobal>

class QTcpServer;

// The tests' build of the window reads, when it is constructed, where the test
// service listens and how long to wait from these variables of the process's
// environment (a program it starts inherits them). The shipped program reads
// none.
inline constexpr char VARIABLE_PUERTO[] = "CLIMA_PRUEBA_PUERTO";
inline constexpr char VARIABLE_ESPERA[] = "CLIMA_PRUEBA_ESPERA_MS";
inline constexpr char VARIABLE_CONSULTA[] = "CLIMA_PRUEBA_CONSULTA_MS";
inline constexpr char VARIABLE_INTERVALO[] = "CLIMA_PRUEBA_INTERVALO_MS";
inline constexpr char VARIABLE_MOSTRAR[] = "CLIMA_PRUEBA_MOSTRAR_MS";
inline constexpr char VARIABLE_ASENTAMIENTO[] = "CLIMA_PRUEBA_ASENTAMIENTO_MS";
inline constexpr char VARIABLE_REINTENTO[] = "CLIMA_PRUEBA_REINTENTO_MS";
// The tests' ServicioPrueba serves from `servicio_prueba --control` when this
// names the file that program wrote its control port into.
inline constexpr char VARIABLE_CONTROL[] = "CLIMA_PRUEBA_CONTROL";

// Makes `puerto` on localhost the service that windows built from now on ask.
void publicar_puerto(quint16 puerto);

// Listens on a free port of 127.0.0.1 and publishes it: for a server that
// plays a broken service, or that is closed again to leave nobody listening.
bool escuchar_y_publicar(QTcpServer &servidor);
