#pragma once

// The fluid grid: NX × NY interior cells inside a one-cell border, cell (i, j) at index
// i + (NX + 2)·j, columns left to right and rows bottom to top over a world rectangle.

// Column (or row) of world coordinate x in a grid of `count` cells spanning x0..x1: the
// quotient rounded up, so interior cell n covers the half-open span that ends at its right
// (top) edge. x0 itself gives 0 and x1 gives `count`.
int fluidCell(float x, float x0, float x1, int count);

// Moves column c one or two cells toward the centre column NX / 2.
int fluidCentreNudge(int c, int NX);
