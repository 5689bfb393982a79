; A DOS program that stands in for the game in the tests of starting it:
; it reads tarmaq\car00.car and writes what it read to tarmaq\read.txt,
; then ends, with status 1 when a file could not be read or written.
;
; An MZ executable, its header written out here, so that nasm's plain
; binary output is the whole file: two paragraphs of header, then the code
; and its data, which the header's own offsets count from.
bits 16

header:
    db 'MZ'
    dw image_end % 512          ; bytes in the last 512-byte page
    dw (image_end + 511) / 512  ; pages, the header's included
    dw 0                        ; relocations
    dw 2                        ; header paragraphs
    dw 0x1000                   ; paragraphs beyond the image, at least and at most:
    dw 0x1000                   ; the buffer and the stack, one 64 kB segment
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
    mov ax, 0x4c00              ; end, status 0
    int 0x21
fail:
    mov ax, 0x4c01
    int 0x21

car:    db 'tarmaq\car00.car', 0
result: db 'tarmaq\read.txt', 0
count:  dw 0
buffer:
image_end equ $ - $$ + 32
