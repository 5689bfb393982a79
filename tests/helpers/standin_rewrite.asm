; A DOS program that stands in for a game that rewrites a car while it
; runs: it writes its own copy of tarmaq\car00.car, then waits for a key
; (the BIOS's) and ends, with status 1 when the file could not be written.
;
; An MZ executable, its header that of mzheader.inc.
bits 16

%include "mzheader.inc"

section code vstart=0 follows=.text
start:
    push cs                     ; the data is in the code's segment
    pop ds
    mov ah, 0x3c                ; create, or truncate
    xor cx, cx
    mov dx, car
    int 0x21
    jc fail
    mov bx, ax
    mov ah, 0x40                ; write
    mov cx, text_end - text
    mov dx, text
    int 0x21
    jc fail
    mov ah, 0x3e                ; close
    int 0x21
    xor ah, ah                  ; a key, waited for
    int 0x16
    mov ax, 0x4c00
    int 0x21
fail:
    mov ax, 0x4c01
    int 0x21

car:    db 'tarmaq\car00.car', 0
text:   db 'CCar the game', 39, 's copy', 13, 10
text_end:
image_end equ $ - $$ + 32
