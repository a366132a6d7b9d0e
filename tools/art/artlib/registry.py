"""The sprite registry. Every generator module registers its sprites here by name.

A sprite is a horizontal strip of `frames` frames, each `w` x `h` pixels, with its origin at
(xorig, yorig) in frame pixels. Its drawing function is called once per frame with a Draw for
that frame (local coordinates 0..w, 0..h) and the frame index.
"""
from dataclasses import dataclass
from typing import Callable, Dict


@dataclass
class Sprite:
    name: str
    w: int
    h: int
    frames: int
    xorig: int
    yorig: int
    draw: Callable
    module: str


SPRITES: Dict[str, Sprite] = {}


def register(name, w, h, draw, frames=1, origin=(0, 0), module=None):
    """Registers one sprite; `origin` is (x, y) or the word "centre"."""
    if name in SPRITES:
        raise ValueError(f"sprite {name} registered twice ({SPRITES[name].module} and {module})")
    if origin == "centre":
        origin = (w // 2, h // 2)
    if w <= 0 or h <= 0 or frames <= 0:
        raise ValueError(f"sprite {name}: bad size {w}x{h}x{frames}")
    SPRITES[name] = Sprite(name, int(w), int(h), int(frames), int(origin[0]), int(origin[1]), draw,
                           module or getattr(draw, "__module__", "?"))
    return SPRITES[name]


def sprite(name, w, h, frames=1, origin=(0, 0)):
    """Decorator form of register: @sprite("spr_coin", 32, 32, origin="centre")."""
    def deco(fn):
        register(name, w, h, fn, frames, origin, fn.__module__)
        return fn
    return deco
