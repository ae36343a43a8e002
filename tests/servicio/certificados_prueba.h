// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#pragma once

#include <QSslConfiguration>
#include <QString>

// The folder the build wrote the test certificates into (see
// generar_certificados.sh).
QString carpeta_certificados();

// Makes every TLS client of this process trust the test CA, on top of what it
// trusts already.
void confiar_en_ca_prueba(const QString &carpeta = carpeta_certificados());

// Server side of TLS with `nombre`.pem and `nombre`.key from `carpeta`.
QSslConfiguration configuracion_servidor(const QString &carpeta, const QString &nombre);
