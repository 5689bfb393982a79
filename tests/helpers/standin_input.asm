; A DOS program that stands in for the game in the tests of its input in
; the page: in the game's 640 x 480 graphics mode it waits for a key (the
; BIOS's), then for a mouse button (the mouse driver's), and writes what
; it got to tarmaq\input.bin: the key's code, character first, the buttons
; held and where the pointer was, two bytes each.
;
; An MZ executable, its header that of mzheader.inc.
bits 16

%include "mzheader.inc"

section code vstart=0 follows=.text
start:
    push cs                     ; the data is in the code's segment
    pop ds
    mov ax, 0x12                ; 640 x 480, 16 colours
    int 0x10
    xor ax, ax                  ; the mouse driver, reset
    int 0x33
    xor ah, ah                  ; a key, waited for
    int 0x16
    mov [got], ax
buttons:
    mov ax, 3                   ; the buttons, until one is held
    int 0x33
    test bx, bx
    jz buttons
    mov [got + 2], bx
    mov [got + 4], cx
    mov [got + 6], dx
    mov ah, 0x3c                ; create
    xor cx, cx
    mov dx, result
    int 0x21
    jc fail
    mov bx, ax
    mov ah, 0x40                ; write
    mov cx, 8
    mov dx, got
    int 0x21
    jc fail
    mov ah, 0x3e
    int 0x21
    mov ax, 0x4c00
    int 0x21
fail:
    mov ax, 0x4c01
    int 0x21

result: db 'tarmaq\input.bin', 0
got:    dw 0, 0, 0, 0
image_end equ $ - $$ + 32
