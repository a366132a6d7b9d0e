"""Shared helpers for the sprite generators: the registry, an SVG builder and colour tools."""
from .registry import sprite, register, SPRITES, Sprite  # noqa: F401
from .svg import Draw  # noqa: F401
from .colour import hexc, mix, shade, lighten, rgb  # noqa: F401
from . import shapes  # noqa: F401
