/*
 * GLSL bodies for meshes, batched quads and full-screen passes, kept as text without a version
 * line, so a header must be put in front before they compile. Stages meet through outputs and
 * inputs of the same name and type, so a change to one needs the same change in its partner. The
 * mesh bodies expect LIGHTS to be defined, and BONES_PER_ROW as well when DEFORMED is. There,
 * blend shapes are added before skinning, and the bone matrices lead straight to world space, so
 * uModel and uNormalMatrix count only for a mesh without bones. Mesh lighting is computed per
 * pixel in world space.
 */
#include "platform/sdl/ShaderSources.h"

namespace limber::shaders {

// Variants: DEFORMED (blend shapes and bones), TEXTURED (samples uMainTex), KIND (the
// material's shading, see meshFragment) and LIGHTS, the number of directional lights (a
// constant, so loops unroll).
const char* const meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 5) in float aZone;
#ifdef DEFORMED
layout(location = 3) in uvec4 aBones;
layout(location = 4) in vec4 aWeights;
uniform sampler2D uBoneTex;     // the view's skin matrices, BONES_PER_ROW a row, a column a texel
uniform int uFirstBone;         // this mesh's first matrix there; -1: no bones
uniform sampler2D uShapeTex;  // blend-shape offsets, see GpuMesh
uniform int uShapeCount;
uniform ivec4 uShapeRange[8]; // GpuMesh::uploaded
uniform float uShapeWeight[8];
#endif
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
flat out int vZone;

#ifdef DEFORMED
vec4 shapeTexel(int index) { return texelFetch(uShapeTex, ivec2(index % 1024, index / 1024), 0); }
mat4 boneMatrix(uint bone) {
    int at = uFirstBone + int(bone);
    ivec2 p = ivec2(at % BONES_PER_ROW * 4, at / BONES_PER_ROW);
    return mat4(texelFetch(uBoneTex, p, 0), texelFetch(uBoneTex, p + ivec2(1, 0), 0), texelFetch(uBoneTex, p + ivec2(2, 0), 0),
                texelFetch(uBoneTex, p + ivec2(3, 0), 0));
}
#endif

void main() {
    vec3 p = aPosition;
    vec3 n = aNormal;
    vUv = aUv;
    vZone = int(aZone + 0.5);
#ifdef DEFORMED
    for (int i = 0; i < 8; ++i) {
        if (i >= uShapeCount) break;
        ivec4 range = uShapeRange[i];
        int at = gl_VertexID - range.y;
        if (at < 0 || at >= range.z) continue;
        p += shapeTexel(range.x + at).xyz * uShapeWeight[i];
        if (range.w >= 0) n += shapeTexel(range.w + at).xyz * uShapeWeight[i];
    }
    if (uFirstBone >= 0) {
        mat4 skin = boneMatrix(aBones.x) * aWeights.x + boneMatrix(aBones.y) * aWeights.y +
                    boneMatrix(aBones.z) * aWeights.z + boneMatrix(aBones.w) * aWeights.w;
        vec4 world = skin * vec4(p, 1.0);
        vWorldPos = world.xyz;
        vNormal = mat3(skin) * n;
        gl_Position = uViewProjection * world;
        return;
    }
#endif
    vec4 world = uModel * vec4(p, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * n;
    gl_Position = uViewProjection * world;
}
)";

// Zoned materials (see Material.h): KIND 1 skin, 2 eye, 3 outfit, 0 plain; a variant per kind, so a
// plain mesh pays for none of the zoned shading. uZone holds their colours in the order of the
// game's tables, uEye the eye's sizes, sharpness values and offset.
const char* const meshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
flat in int vZone;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform float uGloss;
#if KIND != 0
uniform vec4 uZone[10];
#endif
#if KIND == 1
uniform int uHasAccessory;
uniform sampler2D uAccessory;
#endif
#if KIND == 2
uniform vec4 uEye[2];
#endif
#ifdef TEXTURED
uniform sampler2D uMainTex;
#endif
uniform vec3 uLightDirection[LIGHTS];  // the way the light travels
uniform vec3 uLightColor[LIGHTS];
uniform float uLightRim[LIGHTS];       // Light::rim
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
layout(location = 0) out vec4 fragColor;

#if KIND == 1
vec3 skinColour(float facing) {
    if (vZone == 1) return uZone[2].rgb;
    if (vZone == 2) return uZone[3].rgb;
    vec3 skin = mix(uZone[0].rgb, uZone[1].rgb, 0.7 * pow(1.0 - facing, 2.0));
    if (vZone == 3) return skin * vec3(0.86, 0.5, 0.5);
    if (vZone == 4) return mix(skin, uZone[6].rgb, clamp(uZone[6].a, 0.0, 1.0));
    if (vZone == 5) return mix(skin, uZone[5].rgb, clamp(uZone[5].a, 0.0, 1.0));
    if (vZone == 6 && uHasAccessory != 0) {
        vec4 a = texture(uAccessory, vUv);
        float weight = a.r + a.g + a.b;
        if (weight > 0.001) {
            vec3 tint = (a.r * uZone[7].rgb + a.g * uZone[8].rgb + a.b * uZone[9].rgb) / weight;
            skin = mix(skin, tint, clamp(a.a, 0.0, 1.0));
        }
    }
    return skin;
}
#endif

#if KIND == 2
const float TAU = 6.2831853;

vec3 eyeColour() {
    // Polar position on the eye's front: 0 at the front pole, 1 at the rim of the visible half.
    float r = clamp((1.0 - vUv.y) * 2.0, 0.0, 2.0);
    float phi = vUv.x * TAU;
    vec2 p = r * vec2(cos(phi), sin(phi));
    float iris = max(uEye[0].y, 0.001);
    float pupil = iris * clamp(uEye[0].x, 0.0, 1.0);
    float edge = fwidth(r) + 0.01;
    float inIris = 1.0 - smoothstep(iris - edge, iris + edge, r);
    float inPupil = 1.0 - smoothstep(pupil - edge, pupil + edge, r);
    float inner = clamp(length(p - uEye[1].xy) / iris, 0.0, 1.0);
    vec3 irisColour = mix(uZone[0].rgb, uZone[1].rgb, pow(inner, max(uEye[0].w, 0.05)));
    irisColour = mix(irisColour, uZone[1].rgb * 0.7, pow(r / iris, max(uEye[0].z, 0.05) * 4.0) * inIris);
    vec3 c = mix(uZone[3].rgb, irisColour, inIris);
    return mix(c, uZone[2].rgb, inPupil);
}
#endif

void main() {
    vec4 base = uColor;
#ifdef TEXTURED
    base *= texture(uMainTex, vUv);
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPosition - vWorldPos);
    float facing = max(dot(n, toEye), 0.0);
#if KIND == 1
    base = vec4(skinColour(facing), 1.0);
#elif KIND == 2
    base = vec4(eyeColour(), 1.0);
#elif KIND == 3
    // Zones from 8 are the linings of zones 0 to 4: the inside of cloth is in shade.
    bool lining = vZone >= 8;
    base = vec4(uZone[clamp(lining ? vZone - 8 : vZone, 0, 4)].rgb * (lining ? 0.55 : 1.0), 1.0);
#endif
#if KIND == 3
    float sheen = lining ? 0.0 : 1.0;
    // Cloth takes the rim in its own colour: a lifted skirt seen edge on is all rim, and would burn white.
    vec3 rimTint = mix(vec3(1.0), base.rgb, 0.7);
#else
    float sheen = 1.0;
    vec3 rimTint = vec3(1.0);
#endif
    // A little more ambient from above than below reads as shape without shadows.
    vec3 color = base.rgb * uAmbient * (0.8 + 0.2 * n.y);
    float shininess = mix(8.0, 96.0, uGloss);
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 toLight = -uLightDirection[i];
        float diffuse = max(dot(n, toLight), 0.0);
        color += base.rgb * uLightColor[i] * diffuse * (0.5 + 0.5 * sheen);
        if (diffuse > 0.0 && sheen > 0.0) {
            vec3 h = normalize(toLight + toEye);
            color += uLightColor[i] * pow(max(dot(n, h), 0.0), shininess) * uGloss * 0.6;
        }
#ifdef DEFORMED
        // The silhouette of a character, brightest on the side the light comes from.
        color += uLightColor[i] * uLightRim[i] * pow(1.0 - facing, 3.0) * clamp(dot(n, toLight) + 0.6, 0.0, 1.0) * sheen * rimTint;
#endif
    }
#if KIND == 1
    color += uZone[4].rgb * uZone[4].a * pow(1.0 - facing, 4.0);
#endif
    color += uEmission.rgb;
    fragColor = vec4(color, base.a);
}
)";

// Colour, mode and outline travel with the vertices instead of in uniforms, so quads of different
// looks can share a draw call as long as texture and transform agree. The mode is interpolated
// like the rest, so the corners of a triangle must carry the same value: 0 at one and 2 at another
// would pass through 1, the glyph mode, in between. The fragment stage adds 0.5 before truncating,
// so 2.9999 still reads as 3. The round modes expect aUv to run from 0 to 1 across the quad: (0.5,
// 0.5) is the centre, (1, 0.5) lies on the rim, and the corners fade out.
const char* const batchVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
layout(location = 4) in vec4 aOutline;
layout(location = 5) in float aOutlineDistance;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out float vMode;
out vec4 vOutline;
out float vOutlineDistance;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    vOutline = aOutline;
    vOutlineDistance = aOutlineDistance;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Modes: 0 texture times colour, 1 glyph of a signed-distance sheet (see GlyphSheet) with its outline, 2 disc, 3 ring, 4 soft dot, 5 flat colour,
// 6 shadow blob (darkest in the middle, fading smoothly to nothing at the rim). FLAT_ONLY builds the program for
// runs of flat quads alone: a software renderer runs every mode's code for every pixel, whichever mode it has.
const char* const batchFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
in vec4 vOutline;
in float vOutlineDistance;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor;
#ifndef FLAT_ONLY
    int mode = int(vMode + 0.5);
    if (mode == 0) {
        c *= texture(uTexture, vUv);
    } else if (mode == 1) {
        // Distance from the glyph's edge in the sheet's units, positive inside; the edges
        // are smoothed over about a pixel of the screen, whatever the glyph's scale.
        float d = texture(uTexture, vUv).r * 255.0 - 128.0;
        float w = max(length(vec2(dFdx(d), dFdy(d))), 1e-3) * 0.75;
        float fill = smoothstep(-w, w, d);
        float ring = smoothstep(-w, w, d + vOutlineDistance) * vOutline.a * (1.0 - fill);
        float cover = fill + ring;
        c.rgb = cover > 0.0 ? (vColor.rgb * fill + vOutline.rgb * ring) / cover : vColor.rgb;
        c.a = vColor.a * cover;
    } else if (mode != 5) {
        float r = length(vUv * 2.0 - 1.0);
        float aa = max(fwidth(r), 1e-4) * 1.5;
        if (mode == 2) {
            c.a *= 1.0 - smoothstep(1.0 - aa, 1.0, r);
            // A darker rim keeps a pale marker readable on a pale background.
            c.rgb *= mix(1.0, 0.55, smoothstep(0.82 - aa, 0.82, r));
        } else if (mode == 3) {
            c.a *= (1.0 - smoothstep(1.0 - aa, 1.0, r)) * smoothstep(0.62 - aa, 0.62, r);
        } else if (mode == 6) {
            float q = clamp(1.0 - r * r, 0.0, 1.0);
            c.a *= q * q;
        } else {
            c.a *= pow(clamp(1.0 - r, 0.0, 1.0), 1.2);
        }
    }
#endif
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// Covers the screen with one triangle and no vertex attributes; draw three vertices starting at 0,
// with a vertex array bound as the core profile demands. Vertices 0, 1 and 2 get vUv (0,0), (2,0)
// and (0,2), hence positions (-1,-1), (3,-1) and (-1,3). The parts outside the screen are clipped,
// which leaves vUv running from 0 to 1 over the visible area, with no diagonal seam as two
// triangles would have. The order is counter-clockwise, a front face by GL's default. Depth lands
// in the middle of the range, so a depth test left on could reject the pass.
const char* const screenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Blurs along uStep only, so a blur in both directions takes two passes, one with a horizontal and
// one with a vertical step. The merged fetches need linear filtering on uSource and a step of one
// texel. Taps 1 and 2 weigh about 0.1946 and 0.1216: together 0.3162, with their mean at (0.1946 +
// 2 * 0.1216) / 0.3162 = 1.3846. The weights add up to 1 (0.2270 + 2 * 0.3162 + 2 * 0.0703), so
// brightness is kept; change them together with the offsets. Near an edge the fetches leave the
// texture, and its wrap mode decides what they return.
const char* const blurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;  // one tap's offset in texture coordinates
layout(location = 0) out vec4 fragColor;
void main() {
    // A 9-tap Gaussian in 5 fetches: each pair of neighbouring taps is one bilinear
    // fetch between them, at their weighted mean offset, with their summed weight.
    const float w0 = 0.2270270270;
    const float w12 = 0.3162162162;
    const float w34 = 0.0702702703;
    const float o12 = 1.3846153846;
    const float o34 = 3.2307692308;
    vec4 c = texture(uSource, vUv) * w0;
    c += (texture(uSource, vUv + uStep * o12) + texture(uSource, vUv - uStep * o12)) * w12;
    c += (texture(uSource, vUv + uStep * o34) + texture(uSource, vUv - uStep * o34)) * w34;
    fragColor = c;
}
)";

// Stretches the whole source over the viewport, so the two sizes may differ and the texture's
// filter decides the result. Going from 4 texels across to 2 pixels, the first pixel samples at
// 0.25, the border between texels 0 and 1, and linear filtering averages them. Alpha is passed on
// unchanged, so with blending enabled the copy mixes with the target instead of replacing it. The
// source must not be the texture being drawn into, since GL leaves the result of such a feedback
// loop undefined.
const char* const copyFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uSource, vUv); }
)";

} // namespace limber::shaders
