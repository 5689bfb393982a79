; A DOS program that stands in for a game that writes many files: it makes
; the folder many\ and in it the 2,000 files F0000.TXT to F1999.TXT, each
; holding its own number, then ends, with status 1 when a file could not
; be written.
;
; An MZ executable, its header that of mzheader.inc.
bits 16

%include "mzheader.inc"

count equ 2000

section code vstart=0 follows=.text
start:
    push cs                     ; the data is in the code's segment
    pop ds
    mov ah, 0x39                ; the folder; one there already is no failure
    mov dx, folder
    int 0x21
    xor si, si                  ; the file's number
next:
    mov ax, si                  ; its four digits into the name
    mov bx, 10
    mov di, digits + 3
    mov cx, 4
digit:
    xor dx, dx
    div bx
    add dl, '0'
    mov [di], dl
    dec di
    loop digit
    mov ah, 0x3c                ; create
    xor cx, cx
    mov dx, name
    int 0x21
    jc fail
    mov bx, ax
    mov ah, 0x40                ; write the number
    mov cx, 4
    mov dx, digits
    int 0x21
    jc fail
    mov ah, 0x3e                ; close
    int 0x21
    inc si
    cmp si, count
    jb next
    mov ax, 0x4c00
    int 0x21
fail:
    mov ax, 0x4c01
    int 0x21

folder: db 'many', 0
name:   db 'many\F'
digits: db '0000.TXT', 0
image_end equ $ - $$ + 32
