#pragma once

// Many players draw in software, where every instruction of a fragment shader shows in the frame
// time. Whatever can be is worked out for each vertex, or for each object.
namespace cubeburst::gl {

/// Lit and unlit meshes, many copies to a call. Each copy is three rows of its matrix, its colour,
/// the lamp light at its place, and its glow.
inline constexpr const char* kObjectShader = R"(
VARYING vec2 uv;
VARYING vec4 multiplied;
VARYING float fog;
flat VARYING vec3 glow; // the same all over a copy, so it costs no interpolation
#ifdef VERTEX
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texel;
layout(location = 2) in vec4 color;
layout(location = 3) in vec3 normal;
uniform mat4 viewProjection;
uniform vec4 fogPlane, ambient, sunColor, toSun, scroll;
uniform vec4 copies[MOST_COPIES * 6];
void main() {
    int i = MOST_COPIES > 1 ? gl_InstanceID * 6 : 0;
    mat3x4 rows = mat3x4(copies[i], copies[i + 1], copies[i + 2]);
    vec4 world = vec4(vec4(position, 1.0) * rows, 1.0);
    vec4 lamps = copies[i + 4]; // w is 0 for an unlit material
    vec3 n = vec4(normal, 0.0) * rows;
    n *= inversesqrt(dot(n, n) + 1e-12);
    vec3 light = (ambient.rgb + lamps.rgb) * (0.94 + 0.16 * n.y + 0.1 * abs(n.z))
               + sunColor.rgb * max(dot(n, toSun.xyz), 0.0);
    light = mix(vec3(1.0), light, lamps.w * dot(normal, normal));
    fog = clamp(dot(world, fogPlane), 0.0, 1.0);
    multiplied = color * copies[i + 3] * vec4(light * (1.0 - fog), 1.0);
    glow = copies[i + 5].rgb;
    uv = texel + scroll.xy;
    gl_Position = viewProjection * world;
}
#else
uniform sampler2D picture;
uniform vec4 fogColor;
void main() {
    pixel = multiplied;
#ifdef TEXTURED
    pixel *= texture(picture, uv);
#endif
#ifdef CUTOUT
    if (pixel.a < 0.5) discard;
#endif
    pixel.rgb += mix(glow, fogColor.rgb, fog);
}
#endif
)";

/// Baked blocks and water. Their faces are wide, so the fog is clamped and lamps are added for each
/// pixel. A lamp is its position with 1 / range squared, and its light.
inline constexpr const char* kTerrainShader = R"(
VARYING vec4 shade; // w is the fog
#ifdef WATER
VARYING vec4 uv;
#else
VARYING vec2 uv;
#endif
#ifdef LAMPS
VARYING vec3 place;
#endif
#ifdef VERTEX
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texel;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection, model;
uniform vec4 fogPlane, tint, scroll;
void main() {
    vec4 world = model * vec4(position, 1.0);
    shade = vec4(color.rgb * tint.rgb, dot(world, fogPlane));
#ifdef WATER
    uv = vec4(texel, texel.yx) + scroll;
#else
    uv = texel + scroll.xy;
#endif
#ifdef LAMPS
    place = world.xyz;
#endif
    gl_Position = viewProjection * world;
}
#else
uniform sampler2D picture;
uniform vec4 fogColor; // w is the opacity
uniform vec4 lamps[4];
void main() {
    vec4 surface = vec4(1.0);
#ifdef TEXTURED
    surface = texture(picture, uv.xy);
#ifdef WATER
    surface = (surface + texture(picture, uv.zw)) * 0.5;
#endif
#endif
#ifdef CUTOUT
    if (surface.a < 0.5) discard;
#endif
    vec3 light = shade.rgb;
#ifdef LAMPS
    for (int i = 0; i < 4; i += 2) {
        vec3 offset = place - lamps[i].xyz;
        float nearness = max(1.0 - dot(offset, offset) * lamps[i].w, 0.0);
        light += lamps[i + 1].rgb * (nearness * nearness);
    }
#endif
    pixel = vec4(mix(surface.rgb * light, fogColor.rgb, clamp(shade.w, 0.0, 1.0)),
                 surface.a * fogColor.w);
}
#endif
)";

/// Directions from the eye, drawn at the far plane.
inline constexpr const char* kSkyShader = R"(
VARYING vec3 shade;
#ifdef VERTEX
layout(location = 0) in vec3 offset;
layout(location = 1) in vec4 color;
uniform mat4 viewProjection;
void main() {
    shade = color.rgb;
    vec4 projected = viewProjection * vec4(offset, 0.0);
    gl_Position = vec4(projected.xy, projected.w * 0.999999, projected.w);
}
#else
void main() { pixel = vec4(shade, 1.0); }
#endif
)";

inline constexpr const char* kScreenShader = R"(
VARYING vec2 uv;
VARYING vec4 shade;
#ifdef VERTEX
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texel;
layout(location = 2) in vec4 color;
uniform vec4 screen;
void main() {
    uv = texel;
    shade = color;
    gl_Position = vec4(position / screen.xy * 2.0 - 1.0, 0.0, 1.0);
}
#else
uniform sampler2D picture;
void main() {
    pixel = shade;
#ifdef TEXTURED
    pixel *= texture(picture, uv);
#endif
}
#endif
)";

} // namespace cubeburst::gl
