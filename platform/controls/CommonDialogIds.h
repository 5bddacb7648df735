#pragma once
// The ids of the controls in the platform's common dialogs, by which programs (and tests) find
// them: check boxes chx*, radio buttons rad*, edits edt*, combo boxes cmb*.

constexpr int chx1 = 0x0410;
constexpr int chx2 = 0x0411;
constexpr int rad1 = 0x0420;
constexpr int rad2 = 0x0421;
constexpr int rad3 = 0x0422;
constexpr int rad5 = 0x0424;
constexpr int rad6 = 0x0425;
constexpr int cmb2 = 0x0471;
constexpr int cmb4 = 0x0473;
constexpr int edt1 = 0x0480;
constexpr int edt2 = 0x0481;
constexpr int edt3 = 0x0482;
constexpr int edt4 = 0x0483;
constexpr int edt5 = 0x0484;
constexpr int edt6 = 0x0485;
constexpr int edt7 = 0x0486;
