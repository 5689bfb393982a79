; A DOS program that stands in for the game in the tests of its input in
; the page: it waits for a key (the BIOS's), then for a mouse button (the
; mouse driver's), and writes what it got to tarmaq\input.bin: the key's
; code, character first, then the buttons held, two bytes each.
;
; The same hand-written MZ header as standin_game.asm's.
bits 16

header:
    db 'MZ'
    dw image_end % 512          ; bytes in the last 512-byte page
    dw (image_end + 511) / 512  ; pages, the header's included
    dw 0                        ; relocations
    dw 2                        ; header paragraphs
    dw 0x1000                   ; paragraphs beyond the image, at least and at most:
    dw 0x1000                   ; the stack, one 64 kB segment
    dw 0                        ; SS, from the image's start
    dw 0xfffe                   ; SP
    dw 0                        ; checksum, unchecked
    dw start                    ; IP
    dw 0                        ; CS, from the image's start
    dw 0x1c                     ; where relocations would be
    dw 0                        ; overlay
    times 32 - ($ - $$) db 0

section code vstart=0 follows=.text
start:
    push cs                     ; the data is in the code's segment
    pop ds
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
    mov ah, 0x3c                ; create
    xor cx, cx
    mov dx, result
    int 0x21
    jc fail
    mov bx, ax
    mov ah, 0x40                ; write
    mov cx, 4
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
got:    dw 0, 0
image_end equ $ - $$ + 32
