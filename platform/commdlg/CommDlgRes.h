#pragma once
// Control ids of the common dialogs, as macros so that the resource script that lays the
// dialogs out can include this header as well as code. A child template of a file dialog and
// the messages CDM_SETCONTROLTEXT and CDM_HIDECONTROL name the file dialog's controls by them.

// ---- File dialog
#define psh1 0x0400  // goes one folder up
#define stc2 0x0441  // "Files of type" label
#define stc3 0x0442  // "File name" label
#define stc4 0x0443  // "Look in" label
#define stc32 0x045F // in a child template: where the standard controls go
#define lst1 0x0460  // the folder's entries
#define cmb1 0x0470  // the filters
#define cmb2 0x0471  // the folder and the folders above it
#define edt1 0x0480  // the file name

// ---- Colour dialog
#define COLOR_RED 706
#define COLOR_GREEN 707
#define COLOR_BLUE 708
#define COLOR_CURRENT 709
#define COLOR_ADD 712
#define COLOR_BOX1 720    // the basic colours
#define COLOR_CUSTOM1 721 // the custom colours

// ---- Print and page-setup dialogs (check boxes chx*, radio buttons rad*, edits edt*,
// combo boxes cmb*)
#define chx1 0x0410
#define chx2 0x0411
#define rad1 0x0420
#define rad2 0x0421
#define rad3 0x0422
#define rad5 0x0424
#define rad6 0x0425
#define cmb4 0x0473
#define edt2 0x0481
#define edt3 0x0482
#define edt4 0x0483
#define edt5 0x0484
#define edt6 0x0485
#define edt7 0x0486
