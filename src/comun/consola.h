#pragma once

#include <QString>

// One line on standard output: the prefix and the description, with any line
// break inside the description folded so that it stays one line.
void imprimir_linea(const QString &prefijo, const QString &descripcion);
