; A DOS program that stands in for a game that never ends: it writes
; tarmaq\loop.txt, then loops for ever, whatever keys it is given.
;
; An MZ executable, its header that of mzheader.inc.
bits 16

%include "mzheader.inc"

section code vstart=0 follows=.text
start:
    push cs                     ; the data is in the code's segment
    pop ds
    mov ah, 0x3c                ; create
    xor cx, cx
    mov dx, result
    int 0x21
    jc forever
    mov bx, ax
    mov ah, 0x40                ; write
    mov cx, text_end - text
    mov dx, text
    int 0x21
    mov ah, 0x3e
    int 0x21
forever:
    jmp forever

result: db 'tarmaq\loop.txt', 0
text:   db 'written before the loop'
text_end:
image_end equ $ - $$ + 32
