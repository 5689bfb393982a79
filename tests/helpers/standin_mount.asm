; A DOS program that stands in for a game that reaches beyond its drive:
; it runs Z:\MOUNT.COM to make E: the emulator's folder .jsdos, tries to
; make a file there, and writes to tarmaq\mount.txt where it got: "E" when
; the file was made on E:, "C" when it stayed on C:.
;
; An MZ executable, its header that of mzheader.inc.
bits 16

%include "mzheader.inc"

section code vstart=0 follows=.text
start:
    push cs                     ; the data is in the code's segment
    pop ds
    push cs
    pop es
    mov [block + 4], cs         ; the command line's segment
    mov bx, block
    mov dx, mount
    mov ax, 0x4b00              ; run Z:\MOUNT.COM
    int 0x21
    cli                         ; DOS may leave nothing of the registers
    mov ax, cs
    mov ds, ax
    mov ss, ax
    mov sp, 0xfffe
    sti
    mov ah, 0x3c                ; create on E:
    xor cx, cx
    mov dx, escaped
    int 0x21
    jc stayed
    mov bx, ax
    mov ah, 0x3e
    int 0x21
    mov byte [where], 'E'
stayed:
    mov ah, 0x3c                ; create the result
    xor cx, cx
    mov dx, result
    int 0x21
    jc fail
    mov bx, ax
    mov ah, 0x40                ; write
    mov cx, 1
    mov dx, where
    int 0x21
    jc fail
    mov ah, 0x3e
    int 0x21
    mov ax, 0x4c00
    int 0x21
fail:
    mov ax, 0x4c01
    int 0x21

mount:   db 'Z:\MOUNT.COM', 0
tail:    db tail_end - tail - 2, ' E .jsdos', 13
tail_end:
block:   dw 0                   ; the environment: the caller's
         dw tail, 0             ; the command line, its segment set above
         dd 0, 0                ; no FCBs
escaped: db 'E:\ESCAPED.TXT', 0
result:  db 'tarmaq\mount.txt', 0
where:   db 'C'
image_end equ $ - $$ + 32
