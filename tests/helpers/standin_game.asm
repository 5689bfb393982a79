; A DOS program that stands in for the game in the tests of starting it:
; it reads tarmaq\car00.car and writes what it read to tarmaq\read.txt,
; removes tarmaq\gone.car where there is one, then ends, with status 1
; when a file could not be read or written.
;
; An MZ executable, its header that of mzheader.inc.
bits 16

%include "mzheader.inc"

section code vstart=0 follows=.text
start:
    push cs                     ; the data is in the code's segment
    pop ds
    mov ax, 0x3d00              ; open for reading
    mov dx, car
    int 0x21
    jc fail
    mov bx, ax
    mov ah, 0x3f                ; read
    mov cx, 0x8000
    mov dx, buffer
    int 0x21
    jc fail
    mov [count], ax
    mov ah, 0x3e                ; close
    int 0x21
    mov ah, 0x3c                ; create
    xor cx, cx
    mov dx, result
    int 0x21
    jc fail
    mov bx, ax
    mov ah, 0x40                ; write
    mov cx, [count]
    mov dx, buffer
    int 0x21
    jc fail
    mov ah, 0x3e
    int 0x21
    mov ah, 0x41                ; remove; none there is no failure
    mov dx, gone
    int 0x21
    mov ax, 0x4c00              ; end, status 0
    int 0x21
fail:
    mov ax, 0x4c01
    int 0x21

car:    db 'tarmaq\car00.car', 0
result: db 'tarmaq\read.txt', 0
gone:   db 'tarmaq\gone.car', 0
count:  dw 0
buffer:
image_end equ $ - $$ + 32
