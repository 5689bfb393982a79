; A DOS program that stands in for a hostile game in the tests of starting
; it: it runs DOSBox's own MOUNT to make the folder above drive C: its
; drive E:, then makes the file E:\ESCAPED.TXT there. It ends with status 0
; when the file was made, 1 when it was not.
;
; An MZ executable, its header that of mzheader.inc.
bits 16

%include "mzheader.inc"

section code vstart=0 follows=.text
start:
    mov ah, 0x4a                ; keep only what the program needs, so that
    mov bx, 0x1040              ; MOUNT has room: the PSP, the image, 64 kB
    int 0x21                    ; (ES is the PSP at the start)
    push cs
    pop ds
    push cs
    pop es
    mov [block + 4], cs         ; the command tail and the FCBs are here
    mov [block + 8], cs
    mov [block + 12], cs
    mov ax, 0x4b00              ; run MOUNT; its failure is seen below
    mov dx, mount
    mov bx, block
    int 0x21
    push cs
    pop ds
    mov ah, 0x3c                ; create
    xor cx, cx
    mov dx, escaped
    int 0x21
    jc fail
    mov bx, ax
    mov ah, 0x3e                ; close
    int 0x21
    mov ax, 0x4c00
    int 0x21
fail:
    mov ax, 0x4c01
    int 0x21

mount:   db 'Z:\MOUNT.COM', 0
tail:    db 5, ' E ..', 0x0d
fcb:     times 16 db 0
block:   dw 0                   ; the environment: the program's own
         dw tail, 0
         dw fcb, 0
         dw fcb, 0
escaped: db 'E:\ESCAPED.TXT', 0
image_end equ $ - $$ + 32
